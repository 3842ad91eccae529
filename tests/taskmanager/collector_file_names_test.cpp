// The task manager's prediction of the collector's file names agrees with the collector's own
// functions (its GBK conversion, field cut and file-name cleaning, from collector_core) over a
// table of names, so the two rules cannot drift apart.
#include <QTest>

#include "qtest_registry.h"
#include "report_names.h"
#include "task_file_names.h"

#include <deque>

#include "core/search_task.h"
#include "core/task_file_names.h"
#include "platform/encoding.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

// The collector: TOPICNAME converted to GBK, kept in its 100-byte field, cleaned for file
// names; the file system then gets the name in UTF-8.
QString collector_file_name(const QString& taskName) {
  const std::string gbk = platform::utf8_to_gbk(taskName.toStdString());
  const std::string safe = collector::normalfilename(collector::cut_to_field(gbk, 100));
  return QString::fromStdString(platform::gbk_to_utf8(safe));
}

// The collector's names for the enabled tasks of a list, by id, from its own naming function.
std::map<int, QString> collector_task_file_names(const QList<TaskNameEntry>& tasks) {
  std::deque<collector::OrigalQueryResult> records;
  std::vector<collector::OrigalQueryResult*> enabled;
  for (const TaskNameEntry& task : tasks) {
    if (!task.enabled) continue;
    collector::OrigalQueryResult& record = records.emplace_back();
    record.taskId = task.id;
    record.taskName = collector::cut_to_field(platform::utf8_to_gbk(task.name.toStdString()), 100);
    enabled.push_back(&record);
  }
  collector::assign_task_file_names(enabled);
  std::map<int, QString> names;
  for (const collector::OrigalQueryResult* record : enabled)
    names[record->taskId] = QString::fromStdString(platform::gbk_to_utf8(record->fileSafeName));
  return names;
}

// A task list written as "id name" pairs; a name starting with "-" is a disabled task.
QList<TaskNameEntry> task_list(std::initializer_list<std::pair<int, QString>> rows) {
  QList<TaskNameEntry> tasks;
  for (const auto& [id, name] : rows) {
    const bool disabled = name.startsWith(u'-');
    tasks << TaskNameEntry{id, disabled ? name.mid(1) : name, !disabled};
  }
  return tasks;
}

}  // namespace

}  // namespace lorvik::taskmanager

Q_DECLARE_METATYPE(QList<lorvik::taskmanager::TaskNameEntry>)

namespace lorvik::taskmanager {

class TestCollectorFileNames : public QObject {
  Q_OBJECT
 private slots:
  void sameNameAsTheCollector_data();
  void sameNameAsTheCollector();
  void sameTaskNamesAsTheCollector_data();
  void sameTaskNamesAsTheCollector();
  void disabledTaskAndMissingId();
};

void TestCollectorFileNames::sameNameAsTheCollector_data() {
  QTest::addColumn<QString>("name");
  const QString sixty = QString(QStringLiteral("城市交通拥堵治理")).repeated(8).left(60);
  QTest::newRow("short") << QStringLiteral("城市交通");
  QTest::newRow("60 characters") << sixty;
  QTest::newRow("61 characters") << sixty + QStringLiteral("堵");
  QTest::newRow("odd byte before the cut") << QStringLiteral("A") + sixty;
  QTest::newRow("two odd bytes") << QStringLiteral("AB") + sixty;
  QTest::newRow("slash and colon") << QStringLiteral("交通/拥堵:早高峰");
  QTest::newRow("all forbidden and per cent") << QStringLiteral("\\/:*?\"<>|%50");
  QTest::newRow("outside GBK") << QStringLiteral("交通한국😀𠀀拥堵");
  QTest::newRow("outside GBK at the cut") << sixty.left(48) + QStringLiteral("😀😀");
  QTest::newRow("forbidden before a long name") << QStringLiteral("::::") + sixty;
  QTest::newRow("full-width signs") << QStringLiteral("％＃：／　交通");
  QTest::newRow("euro and symbols") << QStringLiteral("€§¤•‰");
  QTest::newRow("ASCII only") << QStringLiteral("R&D 2027 (test)");
}

void TestCollectorFileNames::sameNameAsTheCollector() {
  QFETCH(QString, name);
  QCOMPARE(lorvik::taskmanager::file_safe_task_name(name), collector_file_name(name));
}

void TestCollectorFileNames::sameTaskNamesAsTheCollector_data() {
  QTest::addColumn<QList<TaskNameEntry>>("tasks");
  QTest::newRow("distinct names") << task_list({{1, "交通"}, {2, "拥堵"}});
  QTest::newRow("names that clean alike, lower id keeps the name")
      << task_list({{7, "交通/拥堵"}, {3, "交通拥堵"}, {12, "交通:拥堵"}});
  QTest::newRow("a suffix another task already has")
      << task_list({{1, "a"}, {5, "a"}, {2, "a_5"}, {9, "a_5"}});
  QTest::newRow("empty, dots and forbidden only become _")
      << task_list({{4, "???"}, {2, ".."}, {6, "_"}, {8, "\t\n"}});
  QTest::newRow("control characters dropped") << task_list({{1, "交\t通"}, {2, "交通"}});
  QTest::newRow("disabled tasks do not take a name") << task_list({{1, "-交通"}, {2, "交通"}, {3, "交通"}});
  QTest::newRow("negative and zero ids") << task_list({{-3, "任务"}, {0, "任务"}, {40, "任务"}});
}

void TestCollectorFileNames::sameTaskNamesAsTheCollector() {
  QFETCH(QList<TaskNameEntry>, tasks);
  const std::map<int, QString> expected = collector_task_file_names(tasks);
  for (const TaskNameEntry& task : tasks) {
    if (!task.enabled) continue;
    QCOMPARE(task_file_name(tasks, task.id), expected.at(task.id));
  }
}

void TestCollectorFileNames::disabledTaskAndMissingId() {
  // The enabled task has the name to itself in a run; the disabled one is named as when it was
  // enabled beside it, so its older reports are found.
  const QList<TaskNameEntry> tasks = task_list({{2, "交通"}, {1, "-交通"}});
  QCOMPARE(task_file_name(tasks, 2), QStringLiteral("交通"));
  QCOMPARE(task_file_name(tasks, 1), QStringLiteral("交通"));
  QCOMPARE(task_file_name(tasks, 99), QString());
  QCOMPARE(task_id_by_name(tasks, QStringLiteral("交通")), 2);
  QCOMPARE(task_id_by_name(tasks, QStringLiteral("拥堵")), -1);

  // The results store holds a long name as the collector cut it (at most 99 GBK bytes): the task
  // is still found by it.
  const QString longName = QString(60, QChar(0x4EA4));  // 120 GBK bytes
  const QList<TaskNameEntry> longTasks = task_list({{1, QStringLiteral("交通")}, {2, longName}});
  const QString stored = from_collector_name(collector_task_name(longName));
  QVERIFY(stored.size() < longName.size());
  QCOMPARE(task_id_by_name(longTasks, stored), 2);
}

LORVIK_QTEST(TestCollectorFileNames)

}  // namespace lorvik::taskmanager

#include "collector_file_names_test.moc"
