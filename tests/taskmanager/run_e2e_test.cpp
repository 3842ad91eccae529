// The whole way from the window: the main window starts the real collector (a copy of the built
// program folder in a temporary folder) against demo engines on free ports of 127.0.0.1. The run
// panel follows the run to its end with the collector's own counts, 最新报告 opens each task's
// report (a 60-character name and a name with characters outside GBK among them), and a stop
// during a second, slowed run ends that run through the command file.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>

#include "qtest_registry.h"
#include "form1.h"
#include "gbk_text.h"
#include "picture_widgets.h"
#include "run_folder.h"
#include "run_panel.h"
#include "test_support.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

constexpr int kRunTimeoutMs = 120000;

const QString kSixty = QString(QStringLiteral("关于城市交通拥堵治理的网络舆情")).repeated(4);

struct E2ETask {
  QString id, name, words;
  QString printedName;  // the name as the collector prints it
  QString reportName;   // its report's name up to the report marker
};

QList<E2ETask> tasks() {
  return {
      {"2", QStringLiteral("环保任务"), QStringLiteral("环保"), QStringLiteral("环保任务"),
       QStringLiteral("环保任务")},
      {"3", kSixty, QStringLiteral("教育"), kSixty.left(49), kSixty.left(49)},
      {"4", QStringLiteral("交通한국拥堵"), QStringLiteral("交通"), QStringLiteral("交通??拥堵"),
       QStringLiteral("交通拥堵")},
  };
}

struct Announced {
  int added = 0;
  int total = -1;
};

// The counts as the console states them, read here on their own: per task the sum of "新增"
// and the last "累计" of the engine lines after its "正在采集“…”" line.
std::map<QString, Announced> announced(const QString& console) {
  static const QRegularExpression line(
      QStringLiteral("正在采集“([^\\n]*)”相关内容|\\d+、[^\\n]* 新增：(\\d+)篇，累计：(\\d+) 篇"));
  std::map<QString, Announced> out;
  QString task;
  for (auto it = line.globalMatch(console); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.capturedStart(1) >= 0) {
      task = m.captured(1);
      continue;
    }
    out[task].added += m.captured(2).toInt();
    out[task].total = m.captured(3).toInt();
  }
  return out;
}

// The report files of result/ whose names begin with the task's report name and the marker.
QStringList reportsOf(const QString& folder, const QString& reportName) {
  const QStringList all = QDir(QDir(folder).filePath(QStringLiteral("result")))
                              .entryList({reportName + QStringLiteral("互联网信息报告_*.xls")}, QDir::Files);
  return all;
}

int reportRows(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  return static_cast<int>(f.readAll().count("<td><table cellspacing='0'"));
}

}  // namespace

class TestRunE2E : public QObject {
  Q_OBJECT
 private slots:
  void windowRunsTheCollectorToItsEndAndStopsASecondRun();
};

void TestRunE2E::windowRunsTheCollectorToItsEndAndStopsASecondRun() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString folder = dir.path();
  QVERIFY(copyProgramFolder(QStringLiteral(LORVIK_APP_DIR), folder));
  auto demo = startDemo(0);
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QVERIFY(writeFolderFile(folder, name, bytes));
  };
  write(QStringLiteral("engine.xml"), engineList(demo->port()));
  write(QStringLiteral("serverconfig.xml"), settings());
  QList<RunTask> runTasks;
  for (const E2ETask& t : tasks()) runTasks.append({t.id, t.name, t.words});
  write(QStringLiteral("0renwu.xml"), taskList(runTasks));

  RecordingDesktop desktop;
  ModalAnswerer answerer;
  TForm1 form(ProgramContext(folder, &desktop));
  form.show();
  QTest::mouseClick(form.SpeedButton4, Qt::LeftButton);
  RunPanel* panel = form.runPanel();
  QVERIFY(panel);
  QVERIFY2(answerer.texts.isEmpty(), qPrintable(answerer.texts.join(QLatin1Char('\n'))));
  QSignalSpy finished(panel, &RunPanel::runFinished);
  QVERIFY2(finished.wait(kRunTimeoutMs), qPrintable(panel->consoleText()));

  const QString console = panel->consoleText();
  QCOMPARE(finished.first().at(0).toInt(), 0);
  QCOMPARE(finished.first().at(1).toBool(), false);
  QVERIFY2(panel->progress().completed(), qPrintable(console));
  QVERIFY(panel->progress().ended());
  QVERIFY(panel->endText().contains(QStringLiteral("采集完成")));
  QVERIFY(console.contains(QStringLiteral("欢迎使用Lorvikmetaspider采集器系统！")));  // converted, not boxes

  // The panel's rows are the console's own counts, and the reports hold that many rows.
  const std::map<QString, Announced> counts = announced(console);
  QCOMPARE(panel->rowsTable()->rowCount(), int(tasks().size()));
  for (const E2ETask& t : tasks()) {
    const auto it = counts.find(t.printedName);
    QVERIFY2(it != counts.end(), qPrintable(t.printedName));
    QVERIFY2(it->second.total > 0, qPrintable(t.printedName));
    const auto* rows = panel->progress().rowsOf(t.printedName);
    QVERIFY(rows);
    QCOMPARE(rows->added, it->second.added);
    QCOMPARE(rows->total, it->second.total);
    bool shown = false;
    for (int r = 0; r < panel->rowsTable()->rowCount(); ++r) {
      shown = shown || (panel->rowsTable()->item(r, 0)->text() == t.printedName &&
                        panel->rowsTable()->item(r, 2)->text() == QString::number(rows->total));
    }
    QVERIFY2(shown, qPrintable(t.printedName));
    const QStringList reports = reportsOf(folder, t.reportName);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reportRows(QDir(folder).filePath(QStringLiteral("result/") + reports[0])), rows->total);
  }

  // 最新报告 of every task opens the report the collector wrote for it.
  for (int row = 0; row < tasks().size(); ++row) clickCell(form, 3, row);
  QStringList expected;
  for (const E2ETask& t : tasks())
    expected << QDir(folder).filePath(QStringLiteral("result/") + reportsOf(folder, t.reportName).value(0));
  QCOMPARE(desktop.openedPaths, expected);
  QVERIFY(answerer.texts.isEmpty());

  // A second run against a slow engine, stopped while its first task is being collected.
  auto slow = startDemo(400);
  write(QStringLiteral("engine.xml"), engineList(slow->port()));
  finished.clear();
  form.SpeedButton4Click();
  QTRY_VERIFY_WITH_TIMEOUT(!panel->progress().task().isEmpty(), kRunTimeoutMs);
  QVERIFY(panel->isRunning());
  QTest::mouseClick(panel->stopButton(), Qt::LeftButton);
  QVERIFY(panel->stopRequested());
  QVERIFY2(finished.wait(kRunTimeoutMs), qPrintable(panel->consoleText()));
  QCOMPARE(finished.first().at(0).toInt(), 0);
  QVERIFY(panel->progress().ended());
  QVERIFY2(!panel->progress().completed(), qPrintable(panel->consoleText()));
  QCOMPARE(panel->progress().group(), 1);
  QVERIFY(panel->endText().contains(QStringLiteral("停止命令")));
  QFile commands(QDir(folder).filePath(QStringLiteral("tasklist.txt")));
  QVERIFY(commands.open(QIODevice::ReadOnly));
  QVERIFY(commands.readAll().isEmpty());  // the collector read the command and emptied the file
  QVERIFY(answerer.texts.isEmpty());
}

LORVIK_QTEST(TestRunE2E)

}  // namespace lorvik::taskmanager

#include "run_e2e_test.moc"
