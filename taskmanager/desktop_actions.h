// Everything the task manager hands to the desktop: opening files, folders and web pages,
// and starting programs. The windows call it through this interface so that tests can
// record the calls instead of opening anything.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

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

// Where the windows find the program folder and the desktop.
struct ProgramContext {
  QString programDir;
  DesktopActions* desktop = nullptr;
};

// Starts the collector of the program folder in that folder, in a terminal window when one
// is available. A missing collector program is not reported.
void startCollector(const ProgramContext& context);
