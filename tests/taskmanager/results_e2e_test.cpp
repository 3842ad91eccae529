// The results browser and the trend chart over a store that a real collector run filled: the
// window runs the collector against the demo engine (the store on, result/results.sqlite),
// items of earlier days are added through the store, and then every filter's rows, the
// chart's per-day counts and the share of negative items are compared with direct SQL on the
// file. Also: both windows read the store again when a run ends, rows open their link and their
// task's report, headings sort numbers as numbers, and the export holds the rows shown.
#include <QBarSet>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <map>
#include <memory>

#include "form1.h"
#include "qtest_registry.h"
#include "report_lookup.h"
#include "report_names.h"
#include "results_browser.h"
#include "run_folder.h"
#include "run_panel.h"
#include "store/sqlite_store.h"
#include "test_support.h"
#include "trend_chart.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

constexpr int kRunTimeoutMs = 120000;
const QString kTaskA = QStringLiteral("环保任务");
const QString kTaskB = QStringLiteral("教育任务");
const QString kOldEngine = QStringLiteral("旧引擎");

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Direct reads of the SQLite file, each with its parameters bound.
class Sql {
 public:
  explicit Sql(const QString& file) {
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK)
      qFatal("cannot open %s", qPrintable(file));
  }
  ~Sql() { sqlite3_close(db_); }

  // Rows of a statement with text parameters ?1..?n; every column as text.
  QList<QStringList> rows(const char* sql, const QStringList& params) const {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) qFatal("%s", sqlite3_errmsg(db_));
    QList<QByteArray> kept;
    for (int i = 0; i < params.size(); ++i) {
      kept << params[i].toUtf8();
      sqlite3_bind_text(st, i + 1, kept.back().constData(), -1, SQLITE_TRANSIENT);
    }
    QList<QStringList> out;
    while (sqlite3_step(st) == SQLITE_ROW) {
      QStringList row;
      for (int c = 0; c < sqlite3_column_count(st); ++c)
        row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
      out << row;
    }
    sqlite3_finalize(st);
    return out;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A filter as SQL: task, label class ('' all, 未判定 = no word scored it, else the stored label of a
// scored item), engine, seen-on days, one title word.
struct FilterCase {
  const char* what;
  QString task;
  QString label;
  QString engine;
  QDate from, to;
  QString word;
  bool expectSome;
};

const char* const kFilterSql =
    "SELECT i.link FROM items i JOIN tasks t ON t.id = i.task_id WHERE (?1 = '' OR t.name = ?1) AND "
    "(?2 = '' OR (?2 = '未判定' AND i.score_words = 0) OR (i.score_words > 0 AND i.label = ?2)) AND "
    "(?3 = '' OR i.engine = ?3) AND (?4 = '' OR i.last_search >= ?4 || ' 00:00:00') AND "
    "(?5 = '' OR i.first_search <= ?5 || ' 23:59:59') AND (?6 = '' OR instr(i.title, ?6) > 0)";

std::optional<LabelClass> labelOf(const QString& name) {
  for (LabelClass l : {LabelClass::Positive, LabelClass::Neutral, LabelClass::Negative, LabelClass::Unscored})
    if (label_class_name(l) == name) return l;
  return std::nullopt;
}

// Per day of the window ending lastDay, the counts of 正面, 中性, 负面 and 未判定 of the task.
std::map<QString, std::array<int, 4>> dayCounts(const Sql& sql, const QString& task, const QDate& lastDay) {
  std::map<QString, std::array<int, 4>> out;
  const auto rows = sql.rows(
      "SELECT substr(i.first_search, 1, 10), CASE WHEN i.score_words = 0 THEN '未判定' ELSE i.label END, "
      "count(*) FROM items i JOIN tasks t ON t.id = i.task_id WHERE t.name = ?1 AND i.first_search >= ?2 || "
      "' 00:00:00' AND i.first_search <= ?3 || ' 23:59:59' GROUP BY 1, 2",
      {task, day(lastDay.addDays(1 - kTrendDays)), day(lastDay)});
  const QStringList order{QStringLiteral("正面"), QStringLiteral("中性"), QStringLiteral("负面"),
                          QStringLiteral("未判定")};
  for (const QStringList& r : rows) {
    auto& counts = out[r[0]];
    if (order.indexOf(r[1]) >= 0) counts[order.indexOf(r[1])] += r[2].toInt();
  }
  return out;
}

// The chart's bar values compared with the store's counts, day by day.
void compareChart(const TrendChart& chart, const Sql& sql, const QString& task, const QDate& lastDay) {
  const auto expected = dayCounts(sql, task, lastDay);
  const QList<QBarSet*> sets = chart.barSets();
  QCOMPARE(sets.size(), 4);
  QCOMPARE(int(chart.trend().days.size()), kTrendDays);
  int total = 0, negative = 0;
  for (int i = 0; i < kTrendDays; ++i) {
    const QString d = day(lastDay.addDays(i + 1 - kTrendDays));
    QCOMPARE(day(chart.trend().days[i].day), d);
    const auto it = expected.find(d);
    for (int s = 0; s < 4; ++s) {
      const int want = it == expected.end() ? 0 : it->second[s];
      QVERIFY2(int(sets[s]->at(i)) == want, qPrintable(QStringLiteral("%1 %2: chart %3, store %4")
                                                           .arg(d, sets[s]->label())
                                                           .arg(sets[s]->at(i))
                                                           .arg(want)));
      total += want;
      if (s == 2) negative += want;
    }
  }
  QCOMPARE(chart.trend().total(), total);
  QCOMPARE(chart.trend().negative(), negative);
  const QString share = QString::number(total ? 100.0 * negative / total : 0.0, 'f', 1) + QLatin1Char('%');
  QVERIFY2(chart.summaryLabel()->text().contains(share), qPrintable(chart.summaryLabel()->text()));
}

store::ItemRecord oldItem(const QString& link, const QString& title, const QDate& d, const QString& time,
                          const QString& label, int scoreWords, long long clicks) {
  store::ItemRecord r;
  r.link = link.toStdString();
  r.title = title.toStdString();
  r.source = "旧来源";
  r.searchTime = (day(d) + QLatin1Char(' ') + time).toStdString();
  r.publishTime = r.searchTime;
  r.engine = kOldEngine.toStdString();
  r.label = label.toStdString();
  r.scoreWords = scoreWords;
  r.score = scoreWords == 0 ? 0.0 : (label == QStringLiteral("负面") ? -2.0 : 1.0);
  r.clicks = clicks;
  r.gatherId = 2;
  return r;
}

}  // namespace

class TestResultsE2E : public QObject {
  Q_OBJECT
 private slots:
  void browserAndChartShowWhatARealRunStored();
};

void TestResultsE2E::browserAndChartShowWhatARealRunStored() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString folder = dir.path();
  QVERIFY(copyProgramFolder(QStringLiteral(LORVIK_APP_DIR), folder));
  auto demo = startDemo(0);
  QVERIFY(writeFolderFile(folder, QStringLiteral("engine.xml"), engineList(demo->port())));
  QVERIFY(writeFolderFile(folder, QStringLiteral("serverconfig.xml"), settings()));
  QVERIFY(writeFolderFile(
      folder, QStringLiteral("0renwu.xml"),
      taskList({{"2", kTaskA, QStringLiteral("环保")}, {"3", kTaskB, QStringLiteral("教育")}})));
  const QString storeFile = QDir(folder).filePath(QStringLiteral("result/results.sqlite"));

  RecordingDesktop desktop;
  ModalAnswerer answerer;
  TForm1 form(ProgramContext(folder, &desktop));
  form.show();

  form.activateWindow();  // window shortcuts need the active window
  QVERIFY(QTest::qWaitForWindowActive(&form));

  // Before any run there is no store: both windows say so and show nothing.
  QTest::keyClick(form.StringGrid1, Qt::Key_B, Qt::ControlModifier);
  QVERIFY(form.resultsBrowser());
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  QTest::keyClick(form.StringGrid1, Qt::Key_G, Qt::ControlModifier);
  ResultsBrowser* browser = form.resultsBrowser();
  TrendChart* chart = form.trendChart();
  QVERIFY(browser && chart);
  QVERIFY(browser->isVisible() && chart->isVisible());
  QCOMPARE(browser->shownCount(), 0);
  QVERIFY2(browser->statusLabel()->text().contains(QStringLiteral("还不存在")),
           qPrintable(browser->statusLabel()->text()));
  QCOMPARE(chart->trend().total(), 0);

  form.SpeedButton4Click();
  RunPanel* panel = form.runPanel();
  QVERIFY(panel);
  QSignalSpy finished(panel, &RunPanel::runFinished);
  QVERIFY2(finished.wait(kRunTimeoutMs), qPrintable(panel->consoleText()));
  QCOMPARE(finished.first().at(0).toInt(), 0);
  QVERIFY(QFile::exists(storeFile));
  const QDate today = QDate::currentDate();

  // The open windows read the store again at the run's end.
  {
    Sql sql(storeFile);
    const int stored = sql.rows("SELECT count(*) FROM items", {})[0][0].toInt();
    QVERIFY(stored > 0);
    QCOMPARE(browser->shownCount(), stored);
    QCOMPARE(browser->statusLabel()->text(), QStringLiteral("共 %1 条").arg(stored));
    const QDate chartDay = chart->trend().days.back().day;
    const int ofTask =
        sql.rows(
               "SELECT count(*) FROM items i JOIN tasks t ON t.id = i.task_id WHERE t.name = ?1 "
               "AND i.first_search >= ?2",
               {chart->task(), day(chartDay.addDays(1 - kTrendDays))})[0][0]
            .toInt();
    QVERIFY(ofTask > 0);
    QCOMPARE(chart->trend().total(), ofTask);
  }
  // The footer buttons and the run panel's end link to both windows.
  browser->hide();
  QTest::mouseClick(form.browseButton, Qt::LeftButton);
  QVERIFY(browser->isVisible());
  chart->hide();
  QTest::mouseClick(form.trendButton, Qt::LeftButton);
  QVERIFY(chart->isVisible());
  browser->hide();
  emit panel->endLabel()->linkActivated(QStringLiteral("browse"));
  QVERIFY(browser->isVisible());
  chart->hide();
  emit panel->endLabel()->linkActivated(QStringLiteral("trend"));
  QVERIFY(chart->isVisible());

  // Items of earlier days, some at the edges of the chart's 30 days, some without a scoring word.
  {
    store::SqliteStore resultsStore(storeFile.toStdString());
    store::RunRecord run;
    run.gatherId = 2;
    run.started = (day(today.addDays(-40)) + QStringLiteral(" 08:00:00")).toStdString();
    QVERIFY(resultsStore.begin_run(run));
    store::ItemBatch batch;
    batch.task.name = kTaskA.toStdString();
    batch.task.taskNumber = 2;
    batch.items = {
        oldItem("http://old.example/1", QStringLiteral("环保督察回头看 Alpha"), today.addDays(-3), "10:00:00",
                QStringLiteral("负面"), 2, 900),
        oldItem("http://old.example/2", QStringLiteral("河道治理见成效"), today.addDays(-29), "00:00:00",
                QStringLiteral("中性"), 1, 80),
        oldItem("http://old.example/3", QStringLiteral("垃圾分类 alpha 推进"), today.addDays(-30), "23:59:59",
                QStringLiteral("负面"), 3, 7),
        oldItem("http://old.example/4", QStringLiteral("节能宣传周"), today.addDays(-40), "12:00:00",
                QStringLiteral("正面"), 1, 10000),
        oldItem("http://old.example/5", QStringLiteral("环保新闻一则"), today.addDays(-5), "09:30:00",
                QStringLiteral("正面"), 0, 55),
    };
    std::vector<std::vector<bool>> isNew;
    QVERIFY2(resultsStore.store_items(run, {batch}, isNew), resultsStore.error().c_str());
    QCOMPARE(run.rowsNew, 5);
    run.ended = run.started;
    run.exitState = "finished";
    QVERIFY(resultsStore.end_run(run));
  }

  Sql sql(storeFile);
  // A word of a stored title from the run, for the title search.
  const QString runTitle =
      sql.rows("SELECT title FROM items WHERE engine <> ?1 ORDER BY link LIMIT 1", {kOldEngine})[0][0];
  QVERIFY(runTitle.size() >= 2);
  const QString runWord = runTitle.mid(runTitle.size() / 2 - 1, 2).trimmed();
  const QString runEngine =
      sql.rows("SELECT engine FROM items WHERE engine <> ?1 LIMIT 1", {kOldEngine})[0][0];

  const QList<FilterCase> cases{
      {"everything", {}, {}, {}, {}, {}, {}, true},
      {"one task", kTaskA, {}, {}, {}, {}, {}, true},
      {"the other task", kTaskB, {}, {}, {}, {}, {}, true},
      {"negative", {}, QStringLiteral("负面"), {}, {}, {}, {}, true},
      {"neutral", {}, QStringLiteral("中性"), {}, {}, {}, {}, true},
      {"positive, scored", {}, QStringLiteral("正面"), {}, {}, {}, {}, false},
      {"unscored", {}, QStringLiteral("未判定"), {}, {}, {}, {}, true},
      {"the old engine", {}, {}, kOldEngine, {}, {}, {}, true},
      {"the run's engine", {}, {}, runEngine, {}, {}, {}, true},
      {"seen from 30 days ago", {}, {}, {}, today.addDays(-30), {}, {}, true},
      {"seen up to 29 days ago", {}, {}, {}, {}, today.addDays(-29), {}, true},
      {"seen on one old day", {}, {}, {}, today.addDays(-3), today.addDays(-3), {}, true},
      {"title word of the run", {}, {}, {}, {}, {}, runWord, true},
      {"title word, any case", kTaskA, {}, {}, {}, {}, QStringLiteral("ALPHA"), true},
      {"task, label and days", kTaskA, QStringLiteral("负面"), {}, today.addDays(-31), today, {}, true},
      {"nothing matches", {}, {}, {}, {}, {}, QStringLiteral("不会出现的词"), false},
  };
  for (const FilterCase& c : cases) {
    ResultsFilter f;
    f.task = c.task;
    f.label = labelOf(c.label);
    f.engine = c.engine;
    f.from = c.from;
    f.to = c.to;
    f.titleWords = c.word;
    QString problem;
    QVERIFY2(browser->applyFilter(f, &problem), qPrintable(problem));
    // The browser's filter shows in its widgets and comes back the same.
    QCOMPARE(browser->filter().task, c.task);
    QCOMPARE(browser->filter().engine, c.engine);
    QCOMPARE(browser->filter().label, f.label);
    QCOMPARE(browser->filter().from, c.from);
    QCOMPARE(browser->filter().to, c.to);

    // instr() is case-sensitive; the browser's search is not, so SQL gets the word as stored.
    const QString word = c.word.compare(QStringLiteral("ALPHA")) == 0 ? QString() : c.word;
    QSet<QString> expected;
    for (const QStringList& r :
         sql.rows(kFilterSql, {c.task, c.label, c.engine, c.from.isValid() ? day(c.from) : QString(),
                               c.to.isValid() ? day(c.to) : QString(), word}))
      expected << r[0];
    if (!word.isEmpty() || c.word.isEmpty()) {
      QSet<QString> shown;
      for (const store::StoredItem& item : browser->shownItems())
        shown << QString::fromStdString(item.item.link);
      QVERIFY2(shown == expected, c.what);
      QCOMPARE(browser->shownCount(), int(expected.size()));
    } else {
      // Both letter cases of "alpha" are in titles of the task: both are found.
      QCOMPARE(browser->shownCount(), 2);
    }
    if (c.expectSome) QVERIFY2(browser->shownCount() > 0, c.what);
    QCOMPARE(browser->statusLabel()->text(), QStringLiteral("共 %1 条").arg(browser->shownCount()));
  }

  // A date range the wrong way round is refused with a message and shows nothing.
  {
    ResultsFilter f;
    f.from = today;
    f.to = today.addDays(-1);
    QString problem;
    QVERIFY(!browser->applyFilter(f, &problem));
    QVERIFY(problem.contains(QStringLiteral("起始日期晚于结束日期")));
    QCOMPARE(browser->shownCount(), 0);
  }

  // Sorting: clicks as numbers (as text, 900 would come before 10000), and the export holds the rows in that
  // order.
  QVERIFY(browser->applyFilter(ResultsFilter{kTaskA}));
  const int clicksColumn = 10;
  QCOMPARE(browser->table()->model()->headerData(clicksColumn, Qt::Horizontal).toString(),
           QStringLiteral("点击"));
  browser->table()->sortByColumn(clicksColumn, Qt::DescendingOrder);
  const std::vector<store::StoredItem> sorted = browser->shownItems();
  QVERIFY(sorted.size() >= 5);
  const QString top = QString::fromStdString(sorted[0].item.link);
  QCOMPARE(QString::number(sorted[0].item.clicks),
           sql.rows("SELECT max(i.clicks) FROM items i JOIN tasks t ON t.id = i.task_id WHERE t.name = ?1",
                    {kTaskA})[0][0]);
  for (size_t i = 1; i < sorted.size(); ++i) QVERIFY(sorted[i - 1].item.clicks >= sorted[i].item.clicks);

  const QString csvPath = QDir(folder).filePath(QStringLiteral("export.csv"));
  QString problem;
  QVERIFY2(browser->exportShown(csvPath, ExportFormat::Csv, &problem), qPrintable(problem));
  QFile csv(csvPath);
  QVERIFY(csv.open(QIODevice::ReadOnly));
  const QByteArray csvBytes = csv.readAll();
  QVERIFY(csvBytes.startsWith("\xEF\xBB\xBF"));
  const QList<QByteArray> lines = csvBytes.trimmed().split('\n');
  QCOMPARE(lines.size(), int(sorted.size()) + 1);
  QVERIFY(lines[1].contains(top.toUtf8()));
  QVERIFY(!csvBytes.contains(kTaskB.toUtf8()));
  const QString xlsxPath = QDir(folder).filePath(QStringLiteral("export.xlsx"));
  QVERIFY2(browser->exportShown(xlsxPath, ExportFormat::Xlsx, &problem), qPrintable(problem));
  QFile xlsx(xlsxPath);
  QVERIFY(xlsx.open(QIODevice::ReadOnly));
  QVERIFY(xlsx.read(2) == "PK");
  QVERIFY(!browser->exportShown(QDir(folder).filePath(QStringLiteral("no/such/folder/x.csv")),
                                ExportFormat::Csv, &problem));
  QVERIFY(problem.contains(QStringLiteral("导出失败")));

  // A row opens its link and its task's report (the run wrote one).
  browser->openLink(0);
  QCOMPARE(desktop.openedUrls.value(0), QUrl(top));
  const QString report = newest_report_path(folder, file_safe_task_name(kTaskA));
  QVERIFY(!report.isEmpty());
  browser->openReport(0);
  QCOMPARE(desktop.openedPaths.value(0), report);
  QVERIFY2(answerer.texts.isEmpty(), qPrintable(answerer.texts.join(QLatin1Char('\n'))));

  // The chart of both tasks against the store, the old items' edges included.
  for (const QString& task : {kTaskA, kTaskB}) {
    QVERIFY(chart->showTask(task, today));
    QCOMPARE(chart->task(), task);
    compareChart(*chart, sql, task, today);
  }
  QVERIFY(chart->showTask(kTaskA, today));
  const DayCounts& edge = chart->trend().days.front();  // 29 days ago, from 00:00:00
  QCOMPARE(edge.neutral, 1);
  QCOMPARE(chart->trend().days[kTrendDays - 6].unscored, 1);  // 5 days ago
  QCOMPARE(chart->trend().days[kTrendDays - 4].negative, 1);  // 3 days ago
}

LORVIK_QTEST(TestResultsE2E)

}  // namespace lorvik::taskmanager

#include "results_e2e_test.moc"
