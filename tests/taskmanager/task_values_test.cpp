// Value tables of the editor, the task-name clean-up, the state toggle, the file names the
// collector uses and the collector start command.
#include <QTest>

#include "qtest_registry.h"
#include "desktop_actions.h"
#include "program_folder.h"
#include "report_names.h"
#include "task_values.h"
#include "test_support.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

using namespace taskvalues;

class TestTaskValues : public QObject {
  Q_OBJECT
 private slots:
  void periodTable_data();
  void periodTable();
  void periodOutsideTable();
  void searchField_data();
  void searchField();
  void trimplaceCleansName_data();
  void trimplaceCleansName();
  void toggle_data();
  void toggle();
  void normalfilenameMatchesCollector();
  void collectorCommand();
  void homepageSetting_data();
  void homepageSetting();
};

void TestTaskValues::periodTable_data() {
  QTest::addColumn<int>("index");
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("days");
  const char* items[] = {"当天",   "三天内", "一周内", "半月内", "一个月",
                         "三个月", "半年内", "一年内", "两年内", "无限期"};
  const char* days[] = {"1", "3", "7", "15", "30", "90", "180", "365", "730", "3650"};
  for (int i = 0; i < 10; ++i) {
    QTest::addRow("%s", days[i]) << i << QString::fromUtf8(items[i]) << QString::fromLatin1(days[i]);
  }
}

void TestTaskValues::periodTable() {
  QFETCH(int, index);
  QFETCH(QString, item);
  QFETCH(QString, days);
  QCOMPARE(periodItems().at(index), item);
  QCOMPARE(dayNumForIndex(index), days);
  QCOMPARE(indexForDayNum(days), index);
}

void TestTaskValues::periodOutsideTable() {
  QCOMPARE(periodItems().size(), 10);
  QCOMPARE(dayNumForIndex(-1), QStringLiteral("1"));
  QCOMPARE(dayNumForIndex(10), QStringLiteral("1"));
  for (const char* stored : {"45", "", "07", " 7", "3650 "}) {
    QCOMPARE(indexForDayNum(QString::fromLatin1(stored)), 0);
  }
}

void TestTaskValues::searchField_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<int>("index");
  QTest::newRow("title search") << "1" << 0;
  QTest::newRow("full text") << "2" << 1;
  QTest::newRow("zero") << "0" << 1;
  QTest::newRow("empty") << "" << 1;
  QTest::newRow("blank around one") << " 1" << 1;
}

void TestTaskValues::searchField() {
  QFETCH(QString, stored);
  QFETCH(int, index);
  QCOMPARE(indexForSearchField(stored), index);
  QCOMPARE(searchFieldForIndex(index), index == 0 ? QStringLiteral("1") : QStringLiteral("2"));
  QCOMPARE(searchMethodItems().at(index),
           index == 0 ? QStringLiteral("标题&时间搜索") : QStringLiteral("正文&相关度搜索"));
}

void TestTaskValues::trimplaceCleansName_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("stored");
  QTest::newRow("blanks around and between") << " 云南  拆迁 "
                                             << "云南拆迁";
  QTest::newRow("controls at the ends") << "\t云南 拆迁\r\n"
                                        << "云南拆迁";
  QTest::newRow("full-width blank stays") << "云南\u3000拆迁"
                                          << "云南\u3000拆迁";
  QTest::newRow("inner tab stays") << "云南\t拆迁"
                                   << "云南\t拆迁";
  QTest::newRow("only blanks") << "   "
                               << "";
}

void TestTaskValues::trimplaceCleansName() {
  QFETCH(QString, typed);
  QFETCH(QString, stored);
  QCOMPARE(trimplace(typed), stored);
}

void TestTaskValues::toggle_data() {
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::newRow("enabled") << "1"
                           << "0";
  QTest::newRow("disabled") << "0"
                            << "1";
  QTest::newRow("empty") << ""
                         << "1";
  QTest::newRow("other") << "yes"
                         << "1";
  QTest::newRow("one with blank") << "1 "
                                  << "1";
}

void TestTaskValues::toggle() {
  QFETCH(QString, before);
  QFETCH(QString, after);
  QCOMPARE(toggledState(before), after);
}

void TestTaskValues::normalfilenameMatchesCollector() {
  QCOMPARE(lorvik::taskmanager::file_safe_task_name(QStringLiteral("a\\b/c:d*e?f\"g<h>i|j")),
           QStringLiteral("abcdefghij"));
  QCOMPARE(lorvik::taskmanager::file_safe_task_name(QStringLiteral("涨幅100%")), QStringLiteral("涨幅100％"));
  QCOMPARE(lorvik::taskmanager::file_safe_task_name(QStringLiteral("../上级")), QStringLiteral("..上级"));
}

void TestTaskValues::collectorCommand() {
  const LaunchCommand inTerminal = launchCommand(QStringLiteral("/opt/app/lorvikmetaspider_excel"),
                                                 QStringLiteral("/usr/bin/x-terminal-emulator"));
  QCOMPARE(inTerminal.program, QStringLiteral("/usr/bin/x-terminal-emulator"));
  QCOMPARE(inTerminal.arguments, QStringList({"-e", "/opt/app/lorvikmetaspider_excel"}));
  const LaunchCommand alone = launchCommand(QStringLiteral("/opt/app/lorvikmetaspider_excel"), QString());
  QCOMPARE(alone.program, QStringLiteral("/opt/app/lorvikmetaspider_excel"));
  QVERIFY(alone.arguments.isEmpty());
}

void TestTaskValues::homepageSetting_data() {
  QTest::addColumn<QByteArray>("ini");
  QTest::addColumn<QString>("url");
  QTest::newRow("https page") << QByteArray("homepage=https://example.org/lorvik\n")
                              << "https://example.org/lorvik";
  QTest::newRow("http page") << QByteArray("homepage=http://127.0.0.1:8080/\n") << "http://127.0.0.1:8080/";
  QTest::newRow("empty") << QByteArray("homepage=\n") << "";
  QTest::newRow("local file") << QByteArray("homepage=file:///etc/passwd\n") << "";
  QTest::newRow("program") << QByteArray("homepage=/usr/bin/xterm\n") << "";
  QTest::newRow("no file") << QByteArray() << "";
}

void TestTaskValues::homepageSetting() {
  QFETCH(QByteArray, ini);
  QFETCH(QString, url);
  TempProgramFolder folder;
  if (!ini.isEmpty()) folder.writeFile(QStringLiteral("lorvikmain.ini"), ini);
  QCOMPARE(programfolder::homepage(folder.path()).toString(), url);
}

LORVIK_QTEST(TestTaskValues)

}  // namespace lorvik::taskmanager

#include "task_values_test.moc"
