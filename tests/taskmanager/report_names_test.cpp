// The collector's file names predicted from task names, and which files are a task's reports.
#include <QTest>

#include "qtest_registry.h"
#include "report_names.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

// 60 Chinese characters: 120 GBK bytes, of which the collector keeps 98 (49 characters).
const QString kSixty = QString(QStringLiteral("舆情监测长任务名称")).repeated(7).left(60);

}  // namespace

class TestReportNames : public QObject {
  Q_OBJECT
 private slots:
  void fileSafeName_data();
  void fileSafeName();
  void reportFilesOfATask_data();
  void reportFilesOfATask();
};

void TestReportNames::fileSafeName_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("safe");
  QTest::newRow("plain") << QStringLiteral("城市交通") << QStringLiteral("城市交通");
  QTest::newRow("forbidden removed, per cent widened")
      << QStringLiteral("新闻:事件|100%/a\\b*c?d\"e<f>g") << QStringLiteral("新闻事件100％abcdefg");
  QTest::newRow("60 characters cut to 49") << kSixty << kSixty.left(49);
  // One ASCII byte and 49 two-byte characters make 99 bytes, so the limit is 99. In the row above,
  // the 50th character would end at byte 100 and is left out whole.
  QTest::newRow("cut at 99 bytes after one ASCII byte")
      << (QStringLiteral("a") + kSixty) << (QStringLiteral("a") + kSixty.left(49));
  // Nothing stands in for the dropped characters here, while store_task_name puts a "?" for each.
  QTest::newRow("characters outside GBK dropped")
      << QStringLiteral("交通한국😀拥堵") << QStringLiteral("交通拥堵");
  // Four colons leave 95 of the 99 bytes, room for 47 characters, and the colons go afterwards.
  // Cleaning first would keep all 49.
  QTest::newRow("cut first, then cleaned") << (QStringLiteral("::::") + kSixty.left(49)) << kSixty.left(47);
  QTest::newRow("only forbidden characters") << QStringLiteral("???") << QString();
  QTest::newRow("empty") << QString() << QString();
}

void TestReportNames::fileSafeName() {
  QFETCH(QString, name);
  QFETCH(QString, safe);
  QCOMPARE(file_safe_task_name(name), safe);
}

void TestReportNames::reportFilesOfATask_data() {
  QTest::addColumn<QString>("file");
  QTest::addColumn<QString>("task");
  QTest::addColumn<bool>("matches");
  QTest::newRow("own report") << QStringLiteral("城市交通互联网信息报告_2026-12-31.xls")
                              << QStringLiteral("城市交通") << true;
  // The date parts are not padded, so the match cannot ask for two digits.
  QTest::newRow("one-digit month and day")
      << QStringLiteral("城市交通互联网信息报告_2027-1-5.xls") << QStringLiteral("城市交通") << true;
  // The fixed report text has to follow the task name directly; a test of the start alone would
  // accept this file.
  QTest::newRow("longer task with same start")
      << QStringLiteral("城市交通拥堵互联网信息报告_2026-12-31.xls") << QStringLiteral("城市交通") << false;
  QTest::newRow("shorter task's report")
      << QStringLiteral("城市交通互联网信息报告_2026-12-31.xls") << QStringLiteral("城市交通拥堵") << false;
  QTest::newRow("other ending") << QStringLiteral("城市交通互联网信息报告_2026-12-31.xls.tmp12")
                                << QStringLiteral("城市交通") << false;
  QTest::newRow("no date") << QStringLiteral("城市交通互联网信息报告_.xls") << QStringLiteral("城市交通")
                           << false;
  QTest::newRow("empty task") << QStringLiteral("互联网信息报告_2026-12-31.xls") << QString() << false;
}

void TestReportNames::reportFilesOfATask() {
  QFETCH(QString, file);
  QFETCH(QString, task);
  QFETCH(bool, matches);
  QCOMPARE(is_report_file_of(file, task), matches);
}

// Has to follow the class definition, since the factory's make_unique needs the complete type.
LORVIK_QTEST(TestReportNames)

}  // namespace lorvik::taskmanager

#include "report_names_test.moc"
