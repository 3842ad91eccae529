// Helpers shared by the task manager's QtTest suites: a temporary program folder, task list
// texts in the file format the collector reads, a desktop that only records, and an
// answerer for modal boxes and editor dialogs.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <deque>
#include <functional>

#include "desktop_actions.h"

class TForm1;
class TForm2;

namespace lorvik::test {

// One task record as stored in the file; every field is written as given.
struct StoredTask {
  QString id;
  QString topicName;
  QString topicText;
  QString state = QStringLiteral("1");
  QString filterDict;
  QString gatherDayNum = QStringLiteral("7");
  QString searchField = QStringLiteral("1");
};

// A task with the given ID, name, conditions and state; the other fields keep their defaults.
StoredTask makeTask(const QString& id, const QString& name, const QString& conditions,
                    const QString& state = QStringLiteral("1"));

// A task list file: declaration line, then RECORDS with the tasks in file order.
QByteArray taskListXml(const QList<StoredTask>& tasks);

// n tasks with IDs 2..n+1, names "任务<id>".
QList<StoredTask> numberedTasks(int n);

class TempProgramFolder {
 public:
  TempProgramFolder();
  QString path() const { return dir_.path(); }
  QString filePath(const QString& relative) const;
  void writeFile(const QString& relative, const QByteArray& bytes) const;
  QByteArray readFile(const QString& relative) const;
  void makeFolder(const QString& relative) const;
  void writeTaskList(const QByteArray& bytes) const { writeFile(QStringLiteral("0renwu.xml"), bytes); }
  QByteArray readTaskList() const { return readFile(QStringLiteral("0renwu.xml")); }

 private:
  QTemporaryDir dir_;
};

// Records what the windows ask of the desktop.
class RecordingDesktop : public lorvik::taskmanager::DesktopActions {
 public:
  void openLocalPath(const QString& path) override { openedPaths << path; }
  void openUrl(const QUrl& url) override { openedUrls << url; }
  void startProgram(const QString& program, const QString& workingDir, bool inTerminal) override {
    startedPrograms << program;
    startedIn << workingDir;
    startedInTerminal << inTerminal;
  }

  QStringList openedPaths;
  QList<QUrl> openedUrls;
  QStringList startedPrograms;
  QStringList startedIn;
  QList<bool> startedInTerminal;
};

// Answers modal windows as they appear: message boxes with the queued buttons (Yes or OK when
// the queue is empty), editor dialogs with the queued handlers (cancelled when none is left).
// Handlers only act and record; checks belong after the action, so a failing check never
// leaves a window open.
class ModalAnswerer : public QObject {
  Q_OBJECT
 public:
  ModalAnswerer();
  void answerNext(QMessageBox::StandardButton button) { answers_.push_back(button); }
  void onEditor(std::function<void(TForm2*)> handler) { editorHandlers_.push_back(std::move(handler)); }

  QStringList texts;    // texts of the message boxes seen, in order
  QStringList details;  // their informative texts
  QList<QMessageBox::Icon> icons;
  QList<QMessageBox::StandardButton> defaults;  // their default buttons (NoButton when none)
  int editorsSeen = 0;

 private slots:
  void poll();

 private:
  QTimer timer_;
  std::deque<QMessageBox::StandardButton> answers_;
  std::deque<std::function<void(TForm2*)>> editorHandlers_;
  QList<QPointer<QWidget>> handled_;
};

// Clicks grid cell (col, row) of the main window with the mouse.
void clickCell(TForm1& form, int col, int row);

// Sets a file's last-write time to now + offsetSeconds.
void setModified(const QString& path, int offsetSeconds);

// Makes a file executable by its owner.
void makeExecutable(const QString& path);

}  // namespace lorvik::test
