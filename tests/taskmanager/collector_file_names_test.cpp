// The task manager's prediction of the collector's file names agrees with the collector's own
// functions (its GBK conversion, field cut and file-name cleaning, from collector_core) over a
// table of names, so the two rules cannot drift apart.
#include <QTest>

#include "qtest_registry.h"
#include "report_names.h"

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

}  // namespace

class TestCollectorFileNames : public QObject {
  Q_OBJECT
 private slots:
  void sameNameAsTheCollector_data();
  void sameNameAsTheCollector();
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

LORVIK_QTEST(TestCollectorFileNames)

}  // namespace lorvik::taskmanager

#include "collector_file_names_test.moc"
