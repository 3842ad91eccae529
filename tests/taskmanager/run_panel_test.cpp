// The run panel: reading the collector's console lines and bytes, the refused starts, a run's
// live output, rows and end state, and stopping through the command file. The collector is a
// stand-in here that prints what its script says; the real one runs in run_e2e_test.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include "qtest_registry.h"
#include "collector_lock.h"
#include "console_decoder.h"
#include "gbk_text.h"
#include "run_panel.h"
#include "run_progress.h"
#include "test_support.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

// An upper limit, not a delay: the waits return as soon as their signal or condition arrives.
constexpr int kRunTimeoutMs = 15000;

// A program folder with the stand-in collector and its script.
struct FakeRunFolder {
  // The copy takes the name under which the panel looks for the collector, and needs the
  // executable bit or start() would refuse it. A failed copy ends the process, as no test could go
  // on without the program.
  explicit FakeRunFolder(const QByteArray& script) {
    const QString program = folder.filePath(QStringLiteral("lorvikmetaspider_excel"));
    if (!QFile::copy(QStringLiteral(TASKMANAGER_FAKE_COLLECTOR), program)) qFatal("cannot copy the stand-in");
    makeExecutable(program);
    folder.writeFile(QStringLiteral("fake-run.txt"), script);
  }
  // The panel keeps working with this folder and desktop during a run, so each test declares its
  // FakeRunFolder before the panel: locals are destroyed in reverse order and the panel goes
  // first.
  TempProgramFolder folder;
  RecordingDesktop desktop;
};

// One command per line, its argument after the first space. "write" leaves the console line open
// and "print" ends it, so two commands can form one line. The first task gets 12, 5 and, in the
// second group, 0 new rows: added 17, total 17, three engine lines. The second task gets 3 once.
// The exit code 3 differs from 0 so that a lost code is noticed.
const QByteArray kOneTaskRun = QStringLiteral(
                                   "print 欢迎使用Lorvikmetaspider采集器系统！\n"
                                   "print 第1组分页采集开始\n"
                                   "print ****正在采集“环保任务”相关内容*****\n"
                                   "write     \n"
                                   "write 正在采集不要关闭.\n"
                                   "print ...\n"
                                   "print 1、演示搜索 新增：12篇，累计：12 篇\n"
                                   "print 2、演示搜索乙 新增：5篇，累计：17 篇\n"
                                   "print ****正在采集“教育任务”相关内容*****\n"
                                   "print 1、演示搜索 新增：3篇，累计：3 篇\n"
                                   "print 第2组分页采集开始\n"
                                   "print ****正在采集“环保任务”相关内容*****\n"
                                   "print 1、演示搜索 新增：0篇，累计：17 篇\n"
                                   "print 采集完成，报告已经打开可以关闭采集器了\n"
                                   "print 程序结束!\n"
                                   "exit 3\n")
                                   .toUtf8();

}  // namespace

// The first two tests feed RunProgress and ConsoleDecoder directly; the others go through
// RunPanel::start in a temporary program folder.
class TestRunPanel : public QObject {
  Q_OBJECT
 private slots:
  // Feeds the script's printed texts to the parser without a process, checks the state in the
  // middle of the first task, then the sums at the end.
  void progressFollowsConsoleLines();
  void decoderKeepsSplitCharacters_data();
  void decoderKeepsSplitCharacters();
  void refusedStarts_data();
  void refusedStarts();
  void lockOfAnotherCollectorRefusesStart();
  void runShowsOutputRowsAndExitState();
  void stopWritesExitCommandAndWaits();
  void forcedEndTakesBackTheUnreadCommand();
};

void TestRunPanel::progressFollowsConsoleLines() {
  RunProgress progress;
  for (const QString& line : QString::fromUtf8(kOneTaskRun).split(QLatin1Char('\n'))) {
    // Drops the script's command word and keeps all later spaces: "print 1、演示搜索 新增：12篇，累计：12 篇"
    // becomes the line from "1、" on. The "exit" line leaves just "3" and the last line an empty
    // text, which must not disturb the state.
    progress.readLine(line.section(QLatin1Char(' '), 1));
    // The last engine line of the first task: the current task and engine must follow the lines,
    // and the run must not count as completed before its closing message.
    if (line.contains(QStringLiteral("2、演示搜索乙"))) {
      QCOMPARE(progress.group(), 1);
      QCOMPARE(progress.task(), QStringLiteral("环保任务"));
      QCOMPARE(progress.engine(), QStringLiteral("演示搜索乙"));
      QVERIFY(!progress.completed());
    }
  }
  QCOMPARE(progress.group(), 2);
  // The first task comes up in both groups but keeps one row, since rows go by task name.
  QCOMPARE(progress.rows().size(), 2);
  const auto* first = progress.rowsOf(QStringLiteral("环保任务"));
  const auto* second = progress.rowsOf(QStringLiteral("教育任务"));
  QVERIFY(first && second);
  // added is the sum 12 + 5 + 0, while total is the last 累计 that was read, here also 17.
  QCOMPARE(first->added, 17);
  QCOMPARE(first->total, 17);
  QCOMPARE(first->engineRuns, 3);
  QCOMPARE(second->added, 3);
  QCOMPARE(second->total, 3);
  QVERIFY(progress.completed());
  QVERIFY(progress.ended());
  // A task name that holds the quote marks and digits the lines use.
  RunProgress odd;
  // The name itself contains ”, so it may end only at the ” directly before 相关内容. The 第1组 and
  // 新增：9篇 inside it must be taken neither for a group start nor for a count.
  odd.readLine(QStringLiteral("****正在采集“第1组“引号”、新增：9篇”相关内容*****"));
  odd.readLine(QStringLiteral("1、引擎 新增：2篇，累计：4 篇"));
  QCOMPARE(odd.task(), QStringLiteral("第1组“引号”、新增：9篇"));
  // Still 0, the value before a group line has been read.
  QCOMPARE(odd.group(), 0);
  // 累计 is taken over as printed: 4, although this parser saw only 2 new rows.
  QCOMPARE(odd.rowsOf(odd.task())->total, 4);
}

// The same text runs in both encodings, because the cut characters differ in length: a Chinese
// character here takes three bytes in UTF-8 and two in GBK.
void TestRunPanel::decoderKeepsSplitCharacters_data() {
  QTest::addColumn<bool>("gbk");
  QTest::newRow("UTF-8 console") << false;
  QTest::newRow("GBK console") << true;
}

void TestRunPanel::decoderKeepsSplitCharacters() {
  QFETCH(bool, gbk);
  const QString text = QStringLiteral("第1组分页采集开始\n****正在采集“城市交通”相关内容*****\nok");
  const QByteArray bytes = gbk ? lorvik::taskmanager::to_gbk(text) : text.toUtf8();
  // Every split point, so a character is cut between two reads at least once.
  for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
    // A new decoder for each cut, since it carries an unfinished character from one feed() to the
    // next and nothing may come over from the previous round.
    ConsoleDecoder decoder(gbk);
    QString out = decoder.feed(bytes.left(cut));
    out += decoder.feed(bytes.mid(cut));
    // Hands out whatever is still held back at the end; the comparison then shows that no
    // character was lost, doubled or replaced.
    out += decoder.flush();
    QCOMPARE(out, text);
  }
}

// Each row sets up the program file and names the words the refusal must contain, so the two
// causes cannot be mixed up.
void TestRunPanel::refusedStarts_data() {
  QTest::addColumn<bool>("present");
  QTest::addColumn<bool>("executable");
  QTest::addColumn<QString>("says");
  QTest::newRow("no collector") << false << false << QStringLiteral("找不到采集程序");
  QTest::newRow("not executable") << true << false << QStringLiteral("不是可执行文件");
}

void TestRunPanel::refusedStarts() {
  QFETCH(bool, present);
  QFETCH(bool, executable);
  QFETCH(QString, says);
  TempProgramFolder folder;
  RecordingDesktop desktop;
  const QString program = folder.filePath(QStringLiteral("lorvikmetaspider_excel"));
  if (present) folder.writeFile(QStringLiteral("lorvikmetaspider_excel"), "#!/bin/sh\n");
  if (executable) makeExecutable(program);
  RunPanel panel(ProgramContext(folder.path(), &desktop));
  QString problem;
  QVERIFY(!panel.start(&problem));
  // The message has to name the full path as well as the cause, so the user can see which file is
  // meant.
  QVERIFY2(problem.contains(says) && problem.contains(program), qPrintable(problem));
  QVERIFY(!panel.isRunning());
}

// Takes the lock file through its states in order: absent, present but free, held, and free again.
// Only the held state may refuse a start.
void TestRunPanel::lockOfAnotherCollectorRefusesStart() {
  FakeRunFolder f("print hello\n");
  const QByteArray lockPath = QFile::encodeName(f.folder.filePath(QStringLiteral("collector.lock")));
  RunPanel panel(ProgramContext(f.folder.path(), &f.desktop));
  QVERIFY(!lorvik::taskmanager::collector_holds_lock(f.folder.path()));  // no file yet
  // Opening the file takes no lock; the collector's lock is the flock, not the existence of the
  // file.
  const int fd = ::open(lockPath.constData(), O_RDWR | O_CREAT, 0644);
  QVERIFY(fd >= 0);
  QVERIFY(!lorvik::taskmanager::collector_holds_lock(f.folder.path()));  // file, nobody holds it
  // Another open file description: flock treats it as another holder, as another process.
  QCOMPARE(::flock(fd, LOCK_EX), 0);
  QVERIFY(lorvik::taskmanager::collector_holds_lock(f.folder.path()));
  QString problem;
  // Kept in a variable and checked after the close: QVERIFY leaves the function on failure, which
  // would skip the close and keep the lock held.
  const bool started = panel.start(&problem);
  ::close(fd);
  QVERIFY(!started);
  QVERIFY2(problem.contains(QStringLiteral("collector.lock")), qPrintable(problem));
  // Released: the lock test itself left nothing held.
  QVERIFY(!lorvik::taskmanager::collector_holds_lock(f.folder.path()));
  // The same panel must be able to start after a refusal.
  QVERIFY(panel.start(&problem));
  // Lets the short run finish before the panel and its folder are destroyed.
  QTRY_VERIFY_WITH_TIMEOUT(!panel.isRunning(), kRunTimeoutMs);
}

// Plays the whole script through a real process and checks what the user sees afterwards: console
// text, table, end message and buttons.
void TestRunPanel::runShowsOutputRowsAndExitState() {
  FakeRunFolder f(kOneTaskRun);
  RunPanel panel(ProgramContext(f.folder.path(), &f.desktop));
  // Connected before the start, so that the end of even a very short run is recorded.
  QSignalSpy finished(&panel, &RunPanel::runFinished);
  QString problem;
  QVERIFY2(panel.start(&problem), qPrintable(problem));
  QVERIFY(finished.wait(kRunTimeoutMs));
  QCOMPARE(finished.first().at(0).toInt(), 3);
  // The second argument tells a forced end, see forcedEndTakesBackTheUnreadCommand; a non-zero
  // exit code alone does not set it.
  QCOMPARE(finished.first().at(1).toBool(), false);
  // Four dots: one from the "write" and three from the "print" after it, which must continue the
  // open line.
  QVERIFY(panel.consoleText().contains(QStringLiteral("正在采集不要关闭....")));
  QVERIFY(panel.consoleText().contains(QStringLiteral("1、演示搜索 新增：12篇，累计：12 篇")));
  QCOMPARE(panel.rowsTable()->rowCount(), 2);
  // Columns are task name, added and total; the first row therefore reads 环保任务, 17, 17.
  const QStringList row0{panel.rowsTable()->item(0, 0)->text(), panel.rowsTable()->item(0, 1)->text(),
                         panel.rowsTable()->item(0, 2)->text()};
  QCOMPARE(row0, QStringList({"环保任务", "17", "17"}));
  QCOMPARE(panel.rowsTable()->item(1, 2)->text(), QStringLiteral("3"));
  QVERIFY2(panel.endText().contains(QStringLiteral("退出码 3")), qPrintable(panel.endText()));
  QVERIFY(!panel.stopButton()->isEnabled());
  // Stands for a click on the link in the end message. The recording desktop notes the path, so
  // the test can compare it.
  emit panel.endLabel()->linkActivated(QStringLiteral("reports"));
  QCOMPARE(f.desktop.openedPaths, QStringList{f.folder.filePath(QStringLiteral("result"))});
}

void TestRunPanel::stopWritesExitCommandAndWaits() {
  FakeRunFolder f("print 第1组分页采集开始\nwait-exit\n");
  // A command already waiting for the collector. A stop has to keep it and add its own line behind
  // it.
  f.folder.writeFile(QStringLiteral("tasklist.txt"), "add:7\n");
  RunPanel panel(ProgramContext(f.folder.path(), &f.desktop));
  QSignalSpy finished(&panel, &RunPanel::runFinished);
  QString problem;
  QVERIFY2(panel.start(&problem), qPrintable(problem));
  QTRY_VERIFY_WITH_TIMEOUT(panel.progress().group() == 1, kRunTimeoutMs);
  QVERIFY(panel.isRunning());
  // The refused second start must leave the running one alone; the rest of the test depends on it.
  QVERIFY(!panel.start(&problem));  // one run at a time
  QVERIFY2(problem.contains(QStringLiteral("正在运行")), qPrintable(problem));

  QTest::mouseClick(panel.stopButton(), Qt::LeftButton);
  QVERIFY(panel.stopRequested());
  QVERIFY(finished.wait(kRunTimeoutMs));
  // After a stop by command the collector ends by itself, so its own exit code 0 comes through.
  QCOMPARE(finished.first().at(0).toInt(), 0);
  QVERIFY(panel.progress().ended());
  QVERIFY2(panel.endText().contains(QStringLiteral("停止命令")), qPrintable(panel.endText()));
  // The command was added after the one already waiting; the stand-in then empties the file as
  // the collector does.
  QCOMPARE(f.folder.readFile(QStringLiteral("commands-seen.txt")), QByteArray("add:7\n@:exit\n"));
  QVERIFY(f.folder.readFile(QStringLiteral("tasklist.txt")).isEmpty());
}

void TestRunPanel::forcedEndTakesBackTheUnreadCommand() {
  FakeRunFolder f("print 第1组分页采集开始\nhang\n");
  f.folder.writeFile(QStringLiteral("tasklist.txt"), "add:7\n");
  ModalAnswerer answerer;
  RunPanel panel(ProgramContext(f.folder.path(), &f.desktop));
  QSignalSpy finished(&panel, &RunPanel::runFinished);
  QString problem;
  QVERIFY2(panel.start(&problem), qPrintable(problem));
  QTRY_VERIFY_WITH_TIMEOUT(panel.progress().group() == 1, kRunTimeoutMs);
  QTest::mouseClick(panel.stopButton(), Qt::LeftButton);
  // Checked while the process hangs: the command is on disk but still unread, the state that the
  // forced end has to undo.
  QCOMPARE(f.folder.readFile(QStringLiteral("tasklist.txt")), QByteArray("add:7\n@:exit\n"));
  QCOMPARE(panel.stopButton()->text(), QStringLiteral("强制结束"));
  // The answer is set before the click, because the question opens during the click and blocks
  // until it is answered.
  answerer.answerNext(QMessageBox::No);  // not yet: it keeps running
  QTest::mouseClick(panel.stopButton(), Qt::LeftButton);
  // Keeps the event loop going for a moment, so an end wrongly caused by the "No" would show in
  // the next check.
  QTest::qWait(100);
  QVERIFY(panel.isRunning());
  answerer.answerNext(QMessageBox::Yes);
  QTest::mouseClick(panel.stopButton(), Qt::LeftButton);
  QVERIFY(finished.wait(kRunTimeoutMs));
  QCOMPARE(finished.first().at(1).toBool(), true);
  // Two questions were asked, and both had "No" as default button, so a hasty Enter does not end
  // the run.
  QCOMPARE(answerer.defaults, QList<QMessageBox::StandardButton>(2, QMessageBox::No));
  QVERIFY2(panel.endText().contains(QStringLiteral("强制结束")), qPrintable(panel.endText()));
  // The next run must not meet the command: only the other one is left.
  QCOMPARE(f.folder.readFile(QStringLiteral("tasklist.txt")), QByteArray("add:7\n"));
}

LORVIK_QTEST(TestRunPanel)

}  // namespace lorvik::taskmanager

#include "run_panel_test.moc"
