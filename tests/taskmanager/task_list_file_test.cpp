// The task list file as the collector reads it: its exact shape on disk, safe replacement,
// the problems reported for missing and malformed files, and the next-ID rule.
#include <QDir>
#include <QTest>

#include "qtest_registry.h"
#include "task_document.h"
#include "task_list_file.h"
#include "test_support.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

// Most tests go through tasklist, which loads and saves the file; nextId tests taskdoc on a
// document in memory. The order of the slots does not matter, as each one builds its own document
// and, where it needs one, its own folder.
class TestTaskListFile : public QObject {
  Q_OBJECT
 private slots:
  void writtenShapeIsWhatTheCollectorReads();
  void textsSurviveTheRoundTrip();
  void saveReplacesTheFileWithoutLeftovers();
  void failedSaveNamesTheFile();
  void missingFileIsReported();
  void malformedFileIsReportedWithPosition();
  void indentationIsNoChild();
  void nextId_data();
  void nextId();
};

// Compares the bytes exactly, because element order, indentation and the form of empty elements
// are all part of the shape.
void TestTaskListFile::writtenShapeIsWhatTheCollectorReads() {
  QDomDocument doc;
  QVERIFY(doc.setContent(QByteArrayLiteral("<RECORDS/>")));
  // The ID is passed on its own and six texts follow, yet the record gets nine elements:
  // ENGINETYPE 9 and GATHERTYPE 0, for instance, are in none of the texts.
  taskdoc::appendNewTask(doc, 2,
                         {QStringLiteral("拆迁"), QStringLiteral("云南 强拆#云南 拆迁"), QString(),
                          QStringLiteral("1"), QStringLiteral("7"), QStringLiteral("2")});
  const QByteArray bytes = tasklist::serializeTaskList(doc);
  // The first two lines are checked separately, so a declaration and root sharing one line fail
  // here with a clear message before the full comparison.
  const QList<QByteArray> lines = bytes.split('\n');
  QCOMPARE(lines.at(0), QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  QCOMPARE(lines.at(1), QByteArrayLiteral("<RECORDS>"));
  // The null filter text must come out as a start and end tag pair, not as <FILTERDICT/>. Each
  // level is indented by two spaces and the file ends with a line break.
  const QByteArray expected = QStringLiteral(
                                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<RECORDS>\n"
                                  "  <RECORD>\n"
                                  "    <ID>2</ID>\n"
                                  "    <TOPICNAME>拆迁</TOPICNAME>\n"
                                  "    <ENGINETYPE>9</ENGINETYPE>\n"
                                  "    <TOPICTEXT>云南 强拆#云南 拆迁</TOPICTEXT>\n"
                                  "    <GATHERTYPE>0</GATHERTYPE>\n"
                                  "    <STATE>1</STATE>\n"
                                  "    <FILTERDICT></FILTERDICT>\n"
                                  "    <GATHERDAYNUM>7</GATHERDAYNUM>\n"
                                  "    <SEARCHFIELD>2</SEARCHFIELD>\n"
                                  "  </RECORD>\n"
                                  "</RECORDS>\n")
                                  .toUtf8();
  QCOMPARE(bytes, expected);

  // An empty list still has a start and an end tag on lines of their own after the declaration.
  QDomDocument empty;
  QVERIFY(empty.setContent(QByteArrayLiteral("<RECORDS></RECORDS>")));
  QCOMPARE(tasklist::serializeTaskList(empty),
           QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS></RECORDS>\n"));
}

// Saves texts that are awkward for XML, looks at the raw bytes, then loads the file again and
// compares what a reader gets.
void TestTaskListFile::textsSurviveTheRoundTrip() {
  TempProgramFolder folder;
  const QString path = folder.filePath(QStringLiteral("0renwu.xml"));
  QDomDocument doc;
  QVERIFY(doc.setContent(QByteArrayLiteral("<RECORDS/>")));
  // Holds the characters XML reserves, quotes, a CR LF and the full-width ＃, which must not turn
  // into the plain "#" that separates conditions elsewhere.
  const QString conditions = QStringLiteral("A&B <新闻> \"引号\"\r\n第二行＃全角");
  // XML 1.0 does not allow the character U+0001, so saving has to drop it or the file could not be
  // read back.
  const QString filter = QStringLiteral("词一#词二\x01");
  taskdoc::appendNewTask(doc, 2,
                         {QStringLiteral("任务"), conditions, filter, QStringLiteral("1"),
                          QStringLiteral("3650"), QStringLiteral("1")});
  QString problem;
  QVERIFY2(tasklist::saveTaskList(path, doc, &problem), qPrintable(problem));

  const QByteArray bytes = folder.readTaskList();
  // Only the predefined entities, and the line break of the conditions as raw bytes.
  QVERIFY(bytes.contains(QStringLiteral("A&amp;B &lt;新闻&gt; \"引号\"\r\n第二行＃全角").toUtf8()));
  // Numeric references count as a change of shape too: a CR written as &#xd; would fail here.
  QVERIFY(!bytes.contains("&#"));
  QVERIFY(!bytes.contains('\x01'));

  QDomDocument reread;
  QVERIFY2(tasklist::loadTaskList(path, reread, &problem), qPrintable(problem));
  const QDomElement record = reread.documentElement().firstChildElement(QStringLiteral("RECORD"));
  // An XML reader turns the stored CR LF into LF; the text is otherwise unchanged.
  QCOMPARE(taskdoc::childText(record, taskdoc::kTopicText),
           QString(conditions).replace(QLatin1String("\r\n"), QLatin1String("\n")));
  // Only the control character is gone; the text on both sides of it is complete.
  QCOMPARE(taskdoc::childText(record, taskdoc::kFilterDict), QStringLiteral("词一#词二"));
  QCOMPARE(taskdoc::childText(record, taskdoc::kGatherDayNum), QStringLiteral("3650"));
}

// Loads a list, removes one task and saves over the same path, so the old content has to go
// completely.
void TestTaskListFile::saveReplacesTheFileWithoutLeftovers() {
  TempProgramFolder folder;
  folder.writeTaskList(taskListXml(numberedTasks(3)));
  const QString path = folder.filePath(QStringLiteral("0renwu.xml"));
  QDomDocument doc;
  QString problem;
  QVERIFY(tasklist::loadTaskList(path, doc, &problem));
  QDomElement root = doc.documentElement();
  // The first child is a whole task only because loading leaves no indentation nodes in the
  // document; otherwise this would remove mere whitespace.
  root.removeChild(root.firstChild());
  QVERIFY(tasklist::saveTaskList(path, doc, &problem));
  // Hidden files are listed as well, so a temporary file with a leading dot that was left behind
  // would be found.
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
           QStringList{QStringLiteral("0renwu.xml")});
  QCOMPARE(folder.readTaskList(), tasklist::serializeTaskList(doc));
  // The name of the removed first task: numberedTasks starts with number 2.
  QVERIFY(!folder.readTaskList().contains(QStringLiteral("任务2").toUtf8()));
}

// A folder with the file's name makes the save fail without depending on access rights, which
// would not stop a test run as root.
void TestTaskListFile::failedSaveNamesTheFile() {
  TempProgramFolder folder;
  folder.makeFolder(QStringLiteral("0renwu.xml"));  // a folder where the file should be
  const QString path = folder.filePath(QStringLiteral("0renwu.xml"));
  QDomDocument doc;
  QVERIFY(doc.setContent(QByteArrayLiteral("<RECORDS/>")));
  QString problem;
  QVERIFY(!tasklist::saveTaskList(path, doc, &problem));
  QVERIFY2(problem.contains(path), qPrintable(problem));
  // The failed save must not have removed or replaced what was at the path.
  QVERIFY(QFileInfo(path).isDir());
}

void TestTaskListFile::missingFileIsReported() {
  TempProgramFolder folder;
  const QString path = folder.filePath(QStringLiteral("0renwu.xml"));
  QDomDocument doc;
  QString problem;
  QVERIFY(!tasklist::loadTaskList(path, doc, &problem));
  QVERIFY2(problem.contains(path), qPrintable(problem));
  // On failure the document stays without a root, so a caller cannot mistake the failed load for a
  // list.
  QVERIFY(doc.documentElement().isNull());
}

void TestTaskListFile::malformedFileIsReportedWithPosition() {
  TempProgramFolder folder;
  folder.writeTaskList(
      QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n"
                        "  <RECORD><ID>2</ID></RECRD>\n</RECORDS>\n"));
  const QString path = folder.filePath(QStringLiteral("0renwu.xml"));
  QDomDocument doc;
  QString problem;
  QVERIFY(!tasklist::loadTaskList(path, doc, &problem));
  QVERIFY2(problem.contains(path), qPrintable(problem));
  QVERIFY2(problem.contains(QStringLiteral("第 3 行")), qPrintable(problem));
  // Only the word for the column is checked, not its number, since where exactly a parser puts the
  // mismatch is its own affair.
  QVERIFY2(problem.contains(QStringLiteral("列")), qPrintable(problem));
  QVERIFY(doc.documentElement().isNull());
}

void TestTaskListFile::indentationIsNoChild() {
  // Rows of the grid are the children of the root: indentation must not count as children.
  TempProgramFolder folder;
  folder.writeTaskList(taskListXml(numberedTasks(4)));
  QDomDocument doc;
  QString problem;
  QVERIFY(tasklist::loadTaskList(folder.filePath(QStringLiteral("0renwu.xml")), doc, &problem));
  // childNodes() counts text nodes too: four records with whitespace before, between and after
  // them would give nine.
  QCOMPARE(doc.documentElement().childNodes().count(), 4);
}

// The next ID is the last record's ID plus one. The id column matters only where ok is true; the 0
// in the other rows is a filler.
void TestTaskListFile::nextId_data() {
  QTest::addColumn<QByteArray>("xml");
  QTest::addColumn<bool>("ok");
  QTest::addColumn<int>("id");
  // An empty list starts at 2, not at 1.
  QTest::newRow("no child") << QByteArray("<RECORDS></RECORDS>") << true << 2;
  // The position decides, not the size: after 9 and 4 the next is 4 + 1 = 5.
  QTest::newRow("last of several")
      << QByteArray("<RECORDS><RECORD><ID>9</ID></RECORD><RECORD><ID>4</ID></RECORD></RECORDS>") << true << 5;
  // Blanks around the number are ignored, so " 12 " gives 13.
  QTest::newRow("blanks around") << QByteArray("<RECORDS><RECORD><ID> 12 </ID></RECORD></RECORDS>") << true
                                 << 13;
  QTest::newRow("not a number") << QByteArray("<RECORDS><RECORD><ID>abc</ID></RECORD></RECORDS>") << false
                                << 0;
  QTest::newRow("empty id") << QByteArray("<RECORDS><RECORD><ID></ID></RECORD></RECORDS>") << false << 0;
  // A record without an ID element is refused just like one with an empty ID.
  QTest::newRow("no id") << QByteArray("<RECORDS><RECORD><TOPICNAME>x</TOPICNAME></RECORD></RECORDS>")
                         << false << 0;
  // 2147483647 can be read as an int, but adding one would overflow, so there is no next ID.
  QTest::newRow("largest int") << QByteArray("<RECORDS><RECORD><ID>2147483647</ID></RECORD></RECORDS>")
                               << false << 0;
  // Already too large to be read as a 32-bit int, so this fails at the conversion and not at the
  // addition.
  QTest::newRow("too large") << QByteArray("<RECORDS><RECORD><ID>99999999999</ID></RECORD></RECORDS>")
                             << false << 0;
}

void TestTaskListFile::nextId() {
  QFETCH(QByteArray, xml);
  QFETCH(bool, ok);
  QFETCH(int, id);
  QDomDocument doc;
  QVERIFY(doc.setContent(xml));
  int next = 0;
  QString bad;
  QCOMPARE(taskdoc::nextTaskId(doc.documentElement(), &next, &bad), ok);
  // The number is compared only on success; after a refusal the test expects nothing of it.
  if (ok) QCOMPARE(next, id);
}

LORVIK_QTEST(TestTaskListFile)

}  // namespace lorvik::taskmanager

#include "task_list_file_test.moc"
