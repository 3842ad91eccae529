// Everything the task manager hands to the desktop: opening files, folders and web pages,
// and starting programs. The windows call it through this interface so that tests can
// record the calls instead of opening anything.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <utility>

class QWidget;

namespace lorvik::taskmanager {

class DesktopActions {
 public:
  virtual ~DesktopActions() = default;
  // Opens a file or folder with the desktop's program for it; failures are not reported.
  virtual void openLocalPath(const QString& path) = 0;
  virtual void openUrl(const QUrl& url) = 0;
  // Starts a program without arguments in workingDir, detached from this process; with
  // inTerminal in a terminal window when the desktop has one.
  virtual void startProgram(const QString& program, const QString& workingDir, bool inTerminal) = 0;
};

// The real desktop: QDesktopServices and detached processes.
class SystemDesktopActions : public DesktopActions {
 public:
  void openLocalPath(const QString& path) override;
  void openUrl(const QUrl& url) override;
  void startProgram(const QString& program, const QString& workingDir, bool inTerminal) override;
};

// Program and arguments that start program: through terminal ("<terminal> -e <program>")
// when a terminal is given, else program alone.
struct LaunchCommand {
  QString program;
  QStringList arguments;
};
LaunchCommand launchCommand(const QString& program, const QString& terminal);

// The desktop's terminal emulator on PATH, or empty.
QString findTerminal();

// Where the windows find the program folder and the desktop, and how a collection is started.
struct ProgramContext {
  ProgramContext() = default;
  ProgramContext(QString dir, DesktopActions* actions) : programDir(std::move(dir)), desktop(actions) {}

  QString programDir;
  DesktopActions* desktop = nullptr;
  // Starts a run in the main window's run panel; owner is the window that asks. Empty for a
  // window used without the main window.
  std::function<void(QWidget* owner)> startCollection;
};

// Starts the collector of the program folder: through context.startCollection when there is
// one, else detached in that folder without a terminal. A missing collector program is
// reported in a message box over owner.
void startCollector(const ProgramContext& context, QWidget* owner);

}  // namespace lorvik::taskmanager
