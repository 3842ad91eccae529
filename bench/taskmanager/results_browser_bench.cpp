// How long the results browser takes to read and show a large store, with and without a title
// filter, and how long the trend chart takes for one task. Runs without a display.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <string>

#include "results_browser.h"
#include "store/sqlite_store.h"
#include "trend_chart.h"

namespace {

using lorvik::taskmanager::DesktopActions;
using lorvik::taskmanager::ProgramContext;
namespace store = lorvik::store;

// Fills the SQLite store of a temporary program folder, then opens a results browser or a trend
// chart on that folder and times repeated refreshes. fillFolder finishes first, and its store
// object is gone before the widget is created. The widgets get this class as their desktop, whose
// empty methods keep a benchmark from opening files, links or programs. After the loop each
// benchmark checks what the widget holds, so a refresh that found nothing is not reported as a
// fast one.
class NoDesktop : public DesktopActions {
 public:
  void openLocalPath(const QString&) override {}
  void openUrl(const QUrl&) override {}
  void startProgram(const QString&, const QString&, bool) override {}
};

// A program folder whose default store holds count items of two tasks over the last 30 days.
bool fillFolder(const QTemporaryDir& dir, int count) {
  store::SqliteStore resultsStore(
      QDir(dir.path()).filePath(QStringLiteral("result/results.sqlite")).toStdString());
  store::RunRecord run;
  run.gatherId = 1;
  run.started = "2026-12-01 08:00:00";
  if (!resultsStore.begin_run(run)) return false;
  const char* const labels[] = {"正面", "中性", "负面"};
  std::vector<store::ItemBatch> batches(2);
  batches[0].task.name = "城市交通拥堵";
  batches[1].task.name = "食品安全";
  const QDate today = QDate::currentDate();
  for (int i = 0; i < count; ++i) {
    store::ItemRecord r;
    r.link = "http://news.example/" + std::to_string(i) + ".html";
    r.title = "关于城市交通拥堵治理的第" + std::to_string(i) + "篇报道";
    r.source = "示例日报";
    // Dates count back from today, so the items stay recent whenever the benchmark runs: item 0 is
    // from today, item 29 from 29 days ago, and item 30 from today again.
    r.searchTime = today.addDays(-(i % 30)).toString(QStringLiteral("yyyy-MM-dd 10:00:00")).toStdString();
    r.publishTime = r.searchTime;
    r.engine = i % 2 ? "演示搜索" : "示例引擎";
    r.label = labels[i % 3];
    r.scoreWords = i % 5;
    r.clicks = i;
    // Even items go to the first task and odd ones to the second. The engine alternates in the
    // same step, so each task has a single engine, while the labels cycle by three and mix within
    // both tasks.
    batches[static_cast<size_t>(i % 2)].items.push_back(std::move(r));
  }
  std::vector<std::vector<bool>> isNew;
  return resultsStore.store_items(run, batches, isNew);
}

void BM_BrowserRefresh(benchmark::State& state) {
  QTemporaryDir dir;
  if (!fillFolder(dir, static_cast<int>(state.range(0)))) {
    state.SkipWithError("cannot fill the store");
    return;
  }
  NoDesktop desktop;
  lorvik::taskmanager::ResultsBrowser browser(ProgramContext(dir.path(), &desktop));
  lorvik::taskmanager::ResultsFilter filter;
  // The second argument switches the filter on. Its text occurs in titles whose number begins with
  // 12; among 50000 items these are 12, 120 to 129, 1200 to 1299 and 12000 to 12999, 1111 in all.
  if (state.range(1)) filter.titleWords = QStringLiteral("第12");
  for (auto _ : state) benchmark::DoNotOptimize(browser.applyFilter(filter));
  if (browser.shownCount() == 0) state.SkipWithError("nothing shown");
  state.counters["shown"] = browser.shownCount();
  // Counts the items in the store, not the ones shown, so filtered and unfiltered rates can be
  // compared.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BrowserRefresh)
    ->Args({10000, 0})
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_TrendChartRefresh(benchmark::State& state) {
  QTemporaryDir dir;
  if (!fillFolder(dir, static_cast<int>(state.range(0)))) {
    state.SkipWithError("cannot fill the store");
    return;
  }
  NoDesktop desktop;
  lorvik::taskmanager::TrendChart chart(ProgramContext(dir.path(), &desktop));
  for (auto _ : state) benchmark::DoNotOptimize(chart.showTask(QStringLiteral("城市交通拥堵")));
  // The charted task owns the even items, 25000 of 50000. Keep the argument even: with 5 items it
  // would own 3, while 5 / 2 gives 2.
  if (chart.trend().total() != state.range(0) / 2) state.SkipWithError("the chart misses items");
  state.SetItemsProcessed(state.iterations() * state.range(0) / 2);
}
BENCHMARK(BM_TrendChartRefresh)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
