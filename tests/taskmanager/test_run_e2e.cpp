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

#include "demo_engine.h"
#include "form1.h"
#include "gbk_text.h"
#include "picture_widgets.h"
#include "run_panel.h"
#include "test_support.h"

using lorvik::taskmanager::RunPanel;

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

// The program folder: the built one's data, libraries and collector (no other programs).
bool copyProgramFolder(const QString& from, const QString& to) {
  const QStringList otherPrograms{"lorvikmain", "lorvik-demo-engine", "shp-extract", "twe-keywords",
                                  "lorvikcookieget"};
  QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString relative = QDir(from).relativeFilePath(path);
    if (otherPrograms.contains(relative) || relative.startsWith(QLatin1String("log/")) ||
        relative == QLatin1String("0renwu.xml"))
      continue;
    QDir().mkpath(QFileInfo(QDir(to).filePath(relative)).path());
    if (!QFile::copy(path, QDir(to).filePath(relative))) return false;
  }
  return QDir(to).mkpath(QStringLiteral("log"));
}

QByteArray engineList(int port) {
  const QString host = QStringLiteral("127.0.0.1:%1").arg(port);
  const QString xml =
      QStringLiteral(
          "<?xml version=\"1.0\" "
          "encoding=\"GBK\"?>\n<RECORDS>\n<RECORD><ID>9</ID><ENGINENAME>演示搜索</ENGINENAME>"
          "<ENTRYURL1>%1/s?q=[keyword]&amp;field=title&amp;page=0</ENTRYURL1>"
          "<ENTRYURL2>%1/s?q=[keyword]&amp;field=full&amp;page=0</ENTRYURL2>"
          "<KEYWORDGBTOUTF8>0</KEYWORDGBTOUTF8><KEYWORDTOHEX>1</KEYWORDTOHEX><CHARSET>gbk</CHARSET>"
          "<HEADERNAME></HEADERNAME><HEADERVALUE></HEADERVALUE><ERRORHTML></ERRORHTML>"
          "<TYPEID>5</TYPEID><TYPENAME>演示</TYPENAME><CYCLETAG>&lt;div class=\"result\"&gt;</CYCLETAG>"
          "<PAGERULE>page=0</PAGERULE><PAGERULEHEADER>%1</PAGERULEHEADER><MAXNEXTPAGECOUNT>9</"
          "MAXNEXTPAGECOUNT>"
          "<MAXSINGLEPAGERECORDCOUNT>20</MAXSINGLEPAGERECORDCOUNT><MAXWAITTIME>0</MAXWAITTIME><ISVALID>1</"
          "ISVALID>"
          "<USESECONDSEARCH>1</USESECONDSEARCH><COOKIE></COOKIE><USER></USER>"
          "<MAXCHANGEUSERPAGENUM>100000</MAXCHANGEUSERPAGENUM></RECORD>\n</RECORDS>\n")
          .arg(host);
  return lorvik::taskmanager::to_gbk(xml);
}

QByteArray settings() {
  return QByteArrayLiteral(
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<sysconfig><!-- the first child is not read -->"
      "<max_searchtask_num>50</max_searchtask_num>"
      "<timeinterval>0</timeinterval><taskinitruntime>0</taskinitruntime><taskthreshold>0</taskthreshold>"
      "<nextpagenum>0</nextpagenum><outputtype>excel</outputtype><maxruleresultcount>200</maxruleresultcount>"
      "<webproxylist></webproxylist><GatherID>1</GatherID><FullTextThreadNum>3</FullTextThreadNum>"
      "<MinTitleLength>4</MinTitleLength><MinTextLength>100</MinTextLength><Maintextflag>0</Maintextflag>"
      "<Enabled>1</Enabled><usagecountserver></usagecountserver><spreadsheet>none</spreadsheet></"
      "sysconfig>\n");
}

QByteArray taskList() {
  QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n");
  for (const E2ETask& t : tasks()) {
    xml +=
        QStringLiteral(
            "<RECORD><ID>%1</ID><TOPICNAME>%2</TOPICNAME><ENGINETYPE>5</ENGINETYPE><TOPICTEXT>%3</TOPICTEXT>"
            "<GATHERTYPE>0</GATHERTYPE><STATE>1</STATE><FILTERDICT></FILTERDICT><GATHERDAYNUM>7</"
            "GATHERDAYNUM>"
            "<SEARCHFIELD>1</SEARCHFIELD></RECORD>\n")
            .arg(t.id, t.name, t.words);
  }
  return (xml + QStringLiteral("</RECORDS>\n")).toUtf8();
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

std::unique_ptr<demo::DemoEngine> startDemo(int delayMs) {
  demo::DemoEngineOptions options;
  options.port = 0;
  options.seed = 7;
  options.pages = 2;
  options.itemsPerPage = 10;
  options.delayMs = delayMs;
  auto engine = std::make_unique<demo::DemoEngine>(options);
  if (!engine->start()) qFatal("demo engine: %s", engine->error().c_str());
  return engine;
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
    QFile f(QDir(folder).filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
  };
  write(QStringLiteral("engine.xml"), engineList(demo->port()));
  write(QStringLiteral("serverconfig.xml"), settings());
  write(QStringLiteral("0renwu.xml"), taskList());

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

QTEST_MAIN(TestRunE2E)
#include "test_run_e2e.moc"
