/*
 * Drives one QProcess through its signals on the window's event loop. start clears what the last
 * run left and launches; each piece of output then goes through decoder_ into appendText, which
 * fills the console and hands whole lines to progress_, and showProgress draws what that has
 * gathered. processFinished drains the last output before it judges the end, and emits runFinished
 * last. stopRequested_ ties the stop path together: it turns the second press into a forced end,
 * freezes the status text and decides how the end is worded.
 */
#include "run_panel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app_text.h"
#include "collector_lock.h"
#include "program_folder.h"

namespace lorvik::taskmanager {

namespace {

const QString kCommandFile = QStringLiteral("tasklist.txt");
// The line end belongs to the command: withdrawStopCommand looks for exactly these bytes.
const QString kExitCommand = QStringLiteral("@:exit\n");
constexpr int kConsoleLines = 5000;  // older console lines are dropped from the view

// Hours are not wrapped into days and two digits are only the least width. 3725999 ms is 3725 s:
// 3725 / 3600 = 1, 62 % 60 = 2, 3725 % 60 = 5, so "01:02:05".
QString clockText(qint64 ms) {
  const qint64 s = ms / 1000;
  return QStringLiteral("%1:%2:%3")
      .arg(s / 3600, 2, 10, QLatin1Char('0'))
      .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// Qt::Window keeps the panel a window of its own even when it has a parent, which still owns it.
RunPanel::RunPanel(const ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context), decoder_(locale_is_gbk()) {
  setWindowTitle(QStringLiteral("采集运行 - ") + apptext::kProductTitle);
  resize(780, 560);

  statusLabel_ = new QLabel(QStringLiteral("尚未启动采集。"), this);
  statusLabel_->setObjectName(QStringLiteral("runStatus"));
  statusLabel_->setWordWrap(true);
  elapsedLabel_ = new QLabel(QStringLiteral("已用时间 00:00:00"), this);
  elapsedLabel_->setObjectName(QStringLiteral("runElapsed"));

  rowsTable_ = new QTableWidget(0, 3, this);
  rowsTable_->setObjectName(QStringLiteral("runRows"));
  rowsTable_->setHorizontalHeaderLabels(
      {QStringLiteral("任务"), QStringLiteral("本次新增"), QStringLiteral("报告累计")});
  rowsTable_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  rowsTable_->verticalHeader()->hide();
  rowsTable_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rowsTable_->setMaximumHeight(150);

  console_ = new QPlainTextEdit(this);
  console_->setObjectName(QStringLiteral("runConsole"));
  console_->setReadOnly(true);
  console_->setMaximumBlockCount(kConsoleLines);
  console_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

  stopButton_ = new QPushButton(QStringLiteral("停止采集"), this);
  stopButton_->setObjectName(QStringLiteral("runStop"));
  stopButton_->setEnabled(false);
  stopButton_->setToolTip(QStringLiteral("向采集程序发送退出命令（写入 tasklist.txt），等它自行结束"));
  connect(stopButton_, &QPushButton::clicked, this, &RunPanel::stopClicked);

  endLabel_ = new QLabel(this);
  endLabel_->setObjectName(QStringLiteral("runEnd"));
  endLabel_->setTextFormat(Qt::RichText);
  endLabel_->setTextInteractionFlags(Qt::TextBrowserInteraction);
  // The link's target text is ignored; a click opens the result folder whatever the href says.
  connect(endLabel_, &QLabel::linkActivated, this, [this](const QString&) {
    context_.desktop->openLocalPath(programfolder::resultDir(context_.programDir));
  });

  auto* top = new QHBoxLayout;
  top->addWidget(statusLabel_, 1);
  top->addWidget(elapsedLabel_);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(endLabel_, 1);
  bottom->addWidget(stopButton_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(rowsTable_);
  layout->addWidget(console_, 1);
  layout->addLayout(bottom);

  ticker_.setInterval(1000);
  connect(&ticker_, &QTimer::timeout, this, &RunPanel::showElapsed);
}

RunPanel::~RunPanel() {
  // A collector still running when the window goes is asked to stop, then ended.
  if (isRunning()) {
    // There is no window left to show a failed write in. If the command can't be written, the wait
    // below runs out and the process is killed.
    QString ignored;
    requestStop(&ignored);
    process_->closeReadChannel(QProcess::StandardOutput);
    // finished is emitted from inside waitForFinished, so processFinished still runs here and
    // takes back a command that was not read.
    if (!process_->waitForFinished(5000)) {
      process_->kill();
      process_->waitForFinished(2000);
    }
  }
}

// Starting counts as running too, so a second start is refused while the first is still launching.
bool RunPanel::isRunning() const { return process_ && process_->state() != QProcess::NotRunning; }

// True means only that the launch was asked for. A program that then fails to start is reported by
// processError, and no runFinished follows.
bool RunPanel::start(QString* problem) {
  const QString program = programfolder::collectorPath(context_.programDir);
  if (isRunning()) {
    *problem = QStringLiteral("采集程序正在运行，请等它结束或先停止采集。");
    return false;
  }
  // Comes after the test for a run of this window, whose own collector could otherwise be reported
  // as another one.
  if (collector_holds_lock(context_.programDir)) {
    *problem = QStringLiteral("另一个采集程序正在这个程序文件夹中运行（%1 已被锁定），不能再启动一个。")
                   .arg(QDir(context_.programDir).filePath(kCollectorLockFile));
    return false;
  }
  const QFileInfo info(program);
  if (!info.exists()) {
    *problem = QStringLiteral("找不到采集程序 %1，无法启动采集。").arg(program);
    return false;
  }
  if (!info.isFile() || !info.isExecutable()) {
    *problem = QStringLiteral("采集程序 %1 不是可执行文件（请检查执行权限），无法启动采集。").arg(program);
    return false;
  }

  // deleteLater, not delete: a handler of runFinished may call start while the old process is
  // still emitting finished.
  if (process_) process_->deleteLater();
  process_ = new QProcess(this);
  process_->setProgram(program);
  process_->setWorkingDirectory(context_.programDir);
  // Error output is merged into standard output, so readOutput gets both in one stream.
  process_->setProcessChannelMode(QProcess::MergedChannels);
  connect(process_, &QProcess::readyReadStandardOutput, this, &RunPanel::readOutput);
  connect(process_, &QProcess::finished, this, &RunPanel::processFinished);
  connect(process_, &QProcess::errorOccurred, this, &RunPanel::processError);
  // The collector waits for a key at some ends; with its input closed it goes on at once.
  connect(process_, &QProcess::started, process_, [p = process_] { p->closeWriteChannel(); });

  // Nothing may carry over from the last run: a half-read character or line, or old row counts,
  // would mix into this one.
  decoder_ = ConsoleDecoder(locale_is_gbk());
  partialLine_.clear();
  progress_ = RunProgress{};
  stopRequested_ = false;
  console_->clear();
  rowsTable_->setRowCount(0);
  endLabel_->clear();
  stopButton_->setText(QStringLiteral("停止采集"));
  stopButton_->setEnabled(true);
  statusLabel_->setText(QStringLiteral("正在启动采集程序…"));
  clock_.start();
  showElapsed();
  ticker_.start();
  // Launched last, since a failure may be signalled from within this call, and processError must
  // find the ticker and the button already set so that it can undo them.
  process_->start(QIODevice::ReadWrite);
  return true;
}

bool RunPanel::requestStop(QString* problem) {
  QFile file(QDir(context_.programDir).filePath(kCommandFile));
  // Appended, so commands already waiting in the file are kept.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(kExitCommand.toUtf8()) < 0) {
    *problem = QStringLiteral("无法写入命令文件 %1：%2").arg(file.fileName(), file.errorString());
    return false;
  }
  // Set only once the command is written, so after a failed write the next press tries the command
  // again instead of offering to kill.
  stopRequested_ = true;
  return true;
}

void RunPanel::withdrawStopCommand() {
  QFile file(QDir(context_.programDir).filePath(kCommandFile));
  if (!file.open(QIODevice::ReadOnly)) return;
  QByteArray text = file.readAll();
  file.close();
  const QByteArray command = kExitCommand.toUtf8();
  // The last one is taken because requestStop appends. With "a\n@:exit\n" it is found at 2, the
  // byte before it is a line end, and removing 7 bytes leaves "a\n". The file is opened without
  // text mode on both sides, so the bytes match on every platform.
  const qsizetype at = text.lastIndexOf(command);
  if (at < 0 || (at > 0 && text[at - 1] != '\n')) return;  // read by the collector (it empties the file)
  text.remove(at, command.size());
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
}

void RunPanel::stopClicked() {
  if (!isRunning()) return;
  if (stopRequested_) {
    QMessageBox box(
        QMessageBox::Warning, apptext::kProductTitle,
        QStringLiteral("采集程序还没有结束。是否强制结束它？\n强制结束时，正在写入的报告可能不完整。"),
        QMessageBox::Yes | QMessageBox::No, this);
    // No is the default, so a hasty Enter doesn't kill a collector that is writing a report.
    box.setDefaultButton(QMessageBox::No);
    // The box runs its own event loop, so the collector may have ended by itself while the
    // question was open.
    if (box.exec() == QMessageBox::Yes && isRunning()) process_->kill();
    return;
  }
  QString problem;
  if (!requestStop(&problem)) {
    QMessageBox::critical(this, apptext::kProductTitle, problem);
    return;
  }
  stopButton_->setText(QStringLiteral("强制结束"));
  // This text stays until the end, because showProgress leaves the status alone once a stop is
  // requested.
  statusLabel_->setText(QStringLiteral("已发送停止命令，正在等待采集程序结束（它在读取任务命令时退出）…"));
}

void RunPanel::readOutput() { appendText(decoder_.feed(process_->readAllStandardOutput())); }

void RunPanel::appendText(const QString& text) {
  if (text.isEmpty()) return;
  QScrollBar* bar = console_->verticalScrollBar();
  // Read before the insert: the view follows new output only if it was at the bottom, so a user
  // who scrolled back keeps the place.
  const bool atEnd = bar->value() == bar->maximum();
  // A cursor of its own leaves the user's selection alone, and insertText joins pieces of one line
  // where appendPlainText would begin a new paragraph each time.
  QTextCursor cursor(console_->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
  if (atEnd) bar->setValue(bar->maximum());

  // Output comes in arbitrary pieces. From "ab\ncd" the line "ab" is read and "cd" is kept; a
  // following "e\n" then completes "cde".
  partialLine_ += text;
  qsizetype start = 0;
  for (qsizetype end = partialLine_.indexOf(QLatin1Char('\n')); end >= 0;
       end = partialLine_.indexOf(QLatin1Char('\n'), start)) {
    QString line = partialLine_.mid(start, end - start);
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    progress_.readLine(line);
    start = end + 1;
  }
  partialLine_.remove(0, start);
  showProgress();
}

void RunPanel::showProgress() {
  QStringList parts;
  if (progress_.group() > 0) parts << QStringLiteral("第%1组").arg(progress_.group());
  if (!progress_.task().isEmpty()) parts << QStringLiteral("任务：%1").arg(progress_.task());
  if (!progress_.engine().isEmpty()) parts << QStringLiteral("引擎：%1").arg(progress_.engine());
  if (!parts.isEmpty() && !stopRequested_)
    statusLabel_->setText(QStringLiteral("正在采集　") + parts.join(QStringLiteral("　")));

  const QList<TaskRows>& rows = progress_.rows();
  // Rows are only added during a run and keep their order, so row i stays with its task and its
  // cells can be reused.
  rowsTable_->setRowCount(static_cast<int>(rows.size()));
  for (int i = 0; i < rows.size(); ++i) {
    const auto set = [&](int col, const QString& text) {
      QTableWidgetItem* item = rowsTable_->item(i, col);
      if (!item) {
        item = new QTableWidgetItem;
        if (col > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rowsTable_->setItem(i, col, item);
      }
      item->setText(text);
    };
    set(0, rows[i].task);
    set(1, QString::number(rows[i].added));
    set(2, QString::number(rows[i].total));
  }
}

void RunPanel::showElapsed() {
  elapsedLabel_->setText(QStringLiteral("已用时间 ") + clockText(clock_.isValid() ? clock_.elapsed() : 0));
}

void RunPanel::processFinished(int exitCode, QProcess::ExitStatus status) {
  // What is still unread must come first, as the closing lines decide completed() below.
  appendText(decoder_.feed(process_->readAllStandardOutput()) + decoder_.flush());
  // A last line without a line end would otherwise never reach progress_.
  if (!partialLine_.isEmpty()) {
    progress_.readLine(partialLine_);
    partialLine_.clear();
  }
  ticker_.stop();
  showElapsed();
  stopButton_->setEnabled(false);
  // Done before runFinished is emitted, as its handler may start the next run, which would read a
  // command left in the file.
  if (stopRequested_) withdrawStopCommand();
  lastRunCrashed_ = status == QProcess::CrashExit;
  // The exit code means nothing after a crash or a kill, so -1 stands in for it.
  lastExitCode_ = lastRunCrashed_ ? -1 : exitCode;

  QString state;
  // The order matters: a crash has no usable code, and after a stop command even a code other than
  // 0 is told as a stop, not as an error.
  if (lastRunCrashed_) {
    state = stopRequested_ ? QStringLiteral("采集程序已被强制结束。")
                           : QStringLiteral("采集程序异常终止（%1）。").arg(process_->errorString());
  } else if (stopRequested_) {
    state = QStringLiteral("采集已按停止命令结束（退出码 %1）。").arg(exitCode);
  } else if (exitCode == 0) {
    state = progress_.completed() ? QStringLiteral("采集完成（退出码 0）。")
                                  : QStringLiteral("采集程序已结束（退出码 0），详见上面的输出。");
  } else {
    state = QStringLiteral("采集程序出错结束（退出码 %1），详见上面的输出。").arg(exitCode);
  }
  statusLabel_->setText(state);
  // The label shows rich text, so a "<" or "&" in the error string must be escaped.
  endLabel_->setText(state.toHtmlEscaped() + QStringLiteral("　<a href=\"reports\">打开监测报告文件夹</a>"));
  emit runFinished(lastExitCode_, lastRunCrashed_);
}

void RunPanel::processError(QProcess::ProcessError error) {
  // A crash is also followed by finished and is handled there; only a failed start gets no
  // finished signal and must be wound up here.
  if (error != QProcess::FailedToStart) return;
  ticker_.stop();
  stopButton_->setEnabled(false);
  const QString text =
      QStringLiteral("无法启动采集程序 %1：%2").arg(process_->program(), process_->errorString());
  statusLabel_->setText(text);
  QMessageBox::critical(this, apptext::kProductTitle, text);
}

}  // namespace lorvik::taskmanager
