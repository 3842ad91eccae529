// The results browser and the trend chart over small stores made here: a store that cannot be
// read is a message in both windows, never rows; only web links are handed to the desktop;
// a repost list is opened only below result/; title words must all occur; the chart of a grid
// row finds its task under the name the collector stored.
#include <QDir>
#include <QTest>

#include <algorithm>
#include <tuple>

#include "form1.h"
#include "qtest_registry.h"
#include "results_browser.h"
#include "results_source.h"
#include "run_folder.h"
#include "store/sqlite_store.h"
#include "store/store_time.h"
#include "test_support.h"
#include "trend_chart.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

// The type goes in just before the closing tag. QByteArray::replace changes nothing when that tag
// is absent, so settings() has to contain </sysconfig> for the type to take effect.
QByteArray settingsWithStore(const QByteArray& type) {
  QByteArray xml = settings();
  xml.replace("</sysconfig>", "<dbservertype>" + type + "</dbservertype></sysconfig>");
  return xml;
}

// A scored item found just now: scoreWords is 1 so that the label counts, and the current search
// time puts it among the recent days of the trend chart.
store::ItemRecord item(const char* link, const char* title, const char* repost = "") {
  store::ItemRecord r;
  r.link = link;
  r.title = title;
  r.searchTime = store::now_time();
  r.engine = "演示搜索";
  r.label = "中性";
  r.scoreWords = 1;
  r.repostFile = repost;
  return r;
}

// Fills the folder's default store with one task's items.
void fillStore(const TempProgramFolder& folder, const std::vector<store::ItemRecord>& items,
               const char* task = "环保任务") {
  store::SqliteStore resultsStore(folder.filePath(QStringLiteral("result/results.sqlite")).toStdString());
  store::RunRecord run;
  run.gatherId = 1;
  run.started = store::now_time();
  QVERIFY(resultsStore.begin_run(run));
  store::ItemBatch batch;
  batch.task.name = task;
  batch.items = items;
  std::vector<std::vector<bool>> isNew;
  QVERIFY2(resultsStore.store_items(run, {batch}, isNew), resultsStore.error().c_str());
}

// The view row of the item with the link; -1 when not shown.
int rowOf(const ResultsBrowser& browser, const char* link) {
  // The rows can be in another order than the items were stored, so tests look a row up by its
  // link instead of assuming a number.
  for (int row = 0; row < browser.shownCount(); ++row)
    if (browser.itemAt(row)->item.link == link) return row;
  return -1;
}

}  // namespace

// Each test makes its own temporary program folder, so no store or setting carries over to the
// next one.
class TestResultsBrowser : public QObject {
  Q_OBJECT
 private slots:
  void storeThatCannotBeReadIsAMessage();
  void onlyWebLinksAndRepostListsBelowResultAreOpened();
  void titleWordsMustAllOccur();
  void trendChartOfTheGridRowFindsTheTaskUnderItsStoredName();
};

void TestResultsBrowser::storeThatCannotBeReadIsAMessage() {
  struct Case {
    const char* what;
    QByteArray type;        // dbservertype; empty = no db key (the default SQLite file)
    QByteArray storeBytes;  // written as result/results.sqlite unless empty
    QString message;
  };
  // The first two cases stop at the setting, the third at the missing file and the last at the
  // file's content. Repeated 200 times, its text is 7,600 bytes, well past SQLite's 100-byte
  // header.
  const QList<Case> cases{
      {"switched off", "none", {}, QStringLiteral("结果库已关闭")},
      {"unknown type", "oracle", {}, QStringLiteral("无法打开结果库")},
      {"no run yet", {}, {}, QStringLiteral("还不存在")},
      {"not a database",
       {},
       QByteArray("this is not a database file, only text").repeated(200),
       QStringLiteral("无法读取结果库")},
  };
  for (const Case& c : cases) {
    TempProgramFolder folder;
    folder.writeFile(QStringLiteral("serverconfig.xml"),
                     c.type.isEmpty() ? settings() : settingsWithStore(c.type));
    // Without bytes no file is written at all. An empty file would not do for "no run yet",
    // because SQLite opens one as a valid database without tables.
    if (!c.storeBytes.isEmpty()) {
      folder.makeFolder(QStringLiteral("result"));
      folder.writeFile(QStringLiteral("result/results.sqlite"), c.storeBytes);
    }
    RecordingDesktop desktop;
    ResultsBrowser browser(ProgramContext(folder.path(), &desktop));
    QString problem;
    QVERIFY2(!browser.refresh(&problem), c.what);
    QVERIFY2(problem.contains(c.message), qPrintable(QStringLiteral("%1: %2").arg(c.what, problem)));
    QCOMPARE(browser.statusLabel()->text(), problem);
    QCOMPARE(browser.shownCount(), 0);
    TrendChart chart(ProgramContext(folder.path(), &desktop));
    QString chartProblem;
    QVERIFY2(!chart.refresh(QDate(), &chartProblem), c.what);
    // The chart has to repeat the browser's message word for word, so that one cause reads the
    // same in both windows.
    QCOMPARE(chartProblem, problem);
    QCOMPARE(chart.summaryLabel()->text(), problem);
    QCOMPARE(chart.trend().total(), 0);
    if (!c.storeBytes.isEmpty())  // the broken file is left as it was
      QCOMPARE(folder.readFile(QStringLiteral("result/results.sqlite")), c.storeBytes);
  }
}

void TestResultsBrowser::onlyWebLinksAndRepostListsBelowResultAreOpened() {
  TempProgramFolder folder;
  folder.writeFile(QStringLiteral("serverconfig.xml"), settings());
  folder.makeFolder(QStringLiteral("result/转载文章/环保任务"));
  folder.writeFile(QStringLiteral("result/转载文章/环保任务/(3)标题.xls"), "x");
  // This file really exists, so the refusal of "../outside.xls" must come from its place, one
  // level above result/, and not from a file that is missing.
  folder.writeFile(QStringLiteral("outside.xls"), "x");
  fillStore(folder, {item("http://a.example/1", "甲", "转载文章/环保任务/(3)标题.xls"),
                     item("https://b.example/2", "乙", "../outside.xls"), item("javascript:alert(1)", "丙"),
                     item("file:///etc/passwd", "丁"), item("ftp://c.example/3", "戊")});
  // A failed QVERIFY inside fillStore returns only from fillStore, so the test has to stop itself
  // here or it would go on with a half-filled store.
  if (QTest::currentTestFailed()) return;
  RecordingDesktop desktop;
  ModalAnswerer answerer;
  ResultsBrowser browser(ProgramContext(folder.path(), &desktop));
  QVERIFY(browser.refresh());
  // Items whose link is not a web address are still listed; only opening them is refused.
  QCOMPARE(browser.shownCount(), 5);
  for (int row = 0; row < browser.shownCount(); ++row) browser.openLink(row);
  // The links are opened in row order, which is not what this test checks, so they are sorted
  // before the comparison.
  std::sort(desktop.openedUrls.begin(), desktop.openedUrls.end());
  QCOMPARE(desktop.openedUrls, (QList<QUrl>{QUrl(QStringLiteral("http://a.example/1")),
                                            QUrl(QStringLiteral("https://b.example/2"))}));
  // One message each for the javascript, file and ftp links; ftp is refused too, as only http and
  // https count as web links.
  QCOMPARE(answerer.texts.size(), 3);
  for (const QString& text : answerer.texts)
    QVERIFY2(text.contains(QStringLiteral("不是网页地址")), qPrintable(text));

  // Cleared so that the counts below start from zero; they then add up, to 1 after the repost
  // lists and 2 after the missing report.
  answerer.texts.clear();
  browser.openRepostList(rowOf(browser, "http://a.example/1"));   // below result/: opened
  browser.openRepostList(rowOf(browser, "https://b.example/2"));  // leads out of result/: refused
  browser.openRepostList(rowOf(browser, "ftp://c.example/3"));    // none: nothing happens
  QCOMPARE(
      desktop.openedPaths,
      QStringList{QDir::cleanPath(folder.filePath(QStringLiteral("result/转载文章/环保任务/(3)标题.xls")))});
  // The one message is for the path leading out of result/; the ftp item has an empty repostFile
  // and adds none.
  QCOMPARE(answerer.texts.size(), 1);

  // No report written yet for the task: a message, nothing opened.
  browser.openReport(0);
  // Still the one path from the repost list above.
  QCOMPARE(desktop.openedPaths.size(), 1);
  QCOMPARE(answerer.texts.size(), 2);
}

void TestResultsBrowser::titleWordsMustAllOccur() {
  TempProgramFolder folder;
  folder.writeFile(QStringLiteral("serverconfig.xml"), settings());
  fillStore(folder, {item("http://a.example/1", "Alpha 环保 Beta"), item("http://a.example/2", "alpha 新闻"),
                     item("http://a.example/3", "环保 beta")});
  if (QTest::currentTestFailed()) return;
  RecordingDesktop desktop;
  ResultsBrowser browser(ProgramContext(folder.path(), &desktop));
  // Words are split at any run of spaces and match in any letter case and order: "  beta   环保 "
  // finds the title "Alpha 环保 Beta". No words means no restriction, and "alpha 交通" finds nothing
  // although two titles hold alpha.
  const struct {
    const char* words;
    QStringList links;
  } cases[] = {
      {"", {"http://a.example/1", "http://a.example/2", "http://a.example/3"}},
      {"ALPHA", {"http://a.example/1", "http://a.example/2"}},
      {"  beta   环保 ", {"http://a.example/1", "http://a.example/3"}},
      {"alpha beta 环保", {"http://a.example/1"}},
      {"alpha 交通", {}},
  };
  for (const auto& c : cases) {
    ResultsFilter f;
    f.titleWords = QString::fromUtf8(c.words);
    QVERIFY(browser.applyFilter(f));
    QStringList shown;
    for (const store::StoredItem& s : browser.shownItems()) shown << QString::fromStdString(s.item.link);
    // The lists are compared in order, so the rows also have to appear in the order the items were
    // stored.
    QCOMPARE(shown, c.links);
  }
}

void TestResultsBrowser::trendChartOfTheGridRowFindsTheTaskUnderItsStoredName() {
  // The collector stores a name with characters GBK lacks as it reads it: with "?" for them.
  TempProgramFolder folder;
  folder.writeFile(QStringLiteral("serverconfig.xml"), settings());
  folder.writeTaskList(
      taskListXml({makeTask(QStringLiteral("2"), QStringLiteral("环保任务"), QStringLiteral("环保")),
                   makeTask(QStringLiteral("3"), QStringLiteral("交通한국拥堵"), QStringLiteral("交通"))}));
  fillStore(folder, {item("http://a.example/1", "甲")});
  // Goes into the same file as the call before, under the same run number, so the store then holds
  // two tasks with one and two items.
  fillStore(folder, {item("http://b.example/1", "乙"), item("http://b.example/2", "丙")}, "交通??拥堵");
  if (QTest::currentTestFailed()) return;
  // Each of the two Korean characters becomes one "?". The loop below relies on this mapping, so
  // it is checked by itself first.
  QCOMPARE(store_task_name(QStringLiteral("交通한국拥堵")), QStringLiteral("交通??拥堵"));

  RecordingDesktop desktop;
  // The form is made after the task list is written, so that its grid has both tasks: row 0 is
  // 环保任务 and row 1 the one with Korean characters.
  TForm1 form(ProgramContext(folder.path(), &desktop));
  form.show();
  // Row 1 goes first, so the second pass has to move on from the task already charted. The totals
  // 2 and 1 differ, so a chart left on the old task would fail.
  for (const auto& [row, stored, count] :
       {std::tuple{1, QStringLiteral("交通??拥堵"), 2}, std::tuple{0, QStringLiteral("环保任务"), 1}}) {
    form.StringGrid1->setCurrentCell(row, 1);
    form.openTrendChart();
    QVERIFY(form.trendChart());
    QCOMPARE(form.trendChart()->task(), stored);
    QCOMPARE(form.trendChart()->trend().total(), count);
    // Looking for the grid's own spelling 交通한국拥堵 and adding it to the box would make three
    // entries.
    QCOMPARE(form.trendChart()->taskBox()->count(), 2);  // the store's two tasks, nothing added
  }
}

LORVIK_QTEST(TestResultsBrowser)

}  // namespace lorvik::taskmanager

#include "results_browser_test.moc"
