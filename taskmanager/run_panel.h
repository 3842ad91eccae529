// RunPanel: a collector run inside the task manager. Starts the collector of the program folder
// as a child process in that folder, shows its console output as it comes, the group, task and
// engine it is at, the rows per task, the time it has run, and at the end its exit state and a
// link to the reports. Stop writes "@:exit" into the command file tasklist.txt and waits for the
// collector to end by itself; only a second, confirmed press ends it by force, and then the
// unread command is taken back out of the file.
#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>

#include "console_decoder.h"
#include "desktop_actions.h"
#include "run_progress.h"

namespace lorvik::taskmanager {

class RunPanel : public QWidget {
  Q_OBJECT
 public:
  RunPanel(const ProgramContext& context, QWidget* parent = nullptr);
  ~RunPanel() override;

  // Starts a run. False, with the reason in problem, when a run of this window or another
  // collector of the folder is going, or the collector program is missing or not executable.
  bool start(QString* problem);
  bool isRunning() const;
  // Asks the running collector to stop through the command file; false (and problem) when the
  // file cannot be written.
  bool requestStop(QString* problem);

  const RunProgress& progress() const { return progress_; }
  QString consoleText() const { return console_->toPlainText(); }
  QString endText() const { return endLabel_->text(); }
  bool stopRequested() const { return stopRequested_; }
  int lastExitCode() const { return lastExitCode_; }
  bool lastRunCrashed() const { return lastRunCrashed_; }

  QLabel* statusLabel() const { return statusLabel_; }
  QLabel* elapsedLabel() const { return elapsedLabel_; }
  QTableWidget* rowsTable() const { return rowsTable_; }
  QPushButton* stopButton() const { return stopButton_; }
  QLabel* endLabel() const { return endLabel_; }

 signals:
  // A run ended (by itself, by the stop command or by force); the results can be read again.
  void runFinished(int exitCode, bool crashed);

 private slots:
  void readOutput();
  void processFinished(int exitCode, QProcess::ExitStatus status);
  void processError(QProcess::ProcessError error);
  void stopClicked();
  void showElapsed();

 private:
  void appendText(const QString& text);
  // Takes back an "@:exit" the collector did not read (it ended otherwise), so the next run
  // does not stop at its start.
  void withdrawStopCommand();
  void showProgress();

  ProgramContext context_;
  QProcess* process_ = nullptr;
  ConsoleDecoder decoder_;
  QString partialLine_;
  RunProgress progress_;
  QElapsedTimer clock_;
  QTimer ticker_;
  bool stopRequested_ = false;
  int lastExitCode_ = 0;
  bool lastRunCrashed_ = false;

  QLabel* statusLabel_ = nullptr;
  QLabel* elapsedLabel_ = nullptr;
  QTableWidget* rowsTable_ = nullptr;
  QPlainTextEdit* console_ = nullptr;
  QPushButton* stopButton_ = nullptr;
  QLabel* endLabel_ = nullptr;
};

}  // namespace lorvik::taskmanager
