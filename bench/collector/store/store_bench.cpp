// Rows per second into the results stores, one output call (one transaction) per iteration:
// new items, and items seen again. Targets: at least 20 000 rows/s into SQLite and 5 000 into
// a local PostgreSQL server (started here on a Unix socket, like the tests do).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "pg_server.h"
#include "program_folder.h"
#include "store/results_store.h"

namespace lorvik::store {
namespace {

// Measures store_items on a real database, with main owning the resources and the benchmarks
// reaching them through these file-level pointers. Each benchmark calls store_rows, which gets a
// new, empty database from bench_store, opens a run on it and then stores one batch per iteration.
// pgServer stays null when the server does not start, and the PostgreSQL benchmarks then skip
// themselves while the SQLite ones still run.
test::PgServer* pgServer = nullptr;
test::TempProgramFolder* sqliteFolder = nullptr;
// Shared by both kinds of store and raised before use, giving names such as bench_1 or run2. The
// library may call a benchmark function several times to settle the iteration count; without a new
// name, a later call would find the rows of an earlier one.
int databases = 0;

// The link depends on n alone, so asking for the same n again yields an item with the same link.
// That is how the seen-again benchmarks repeat themselves.
ItemRecord bench_item(long long n) {
  ItemRecord r;
  r.link = "http://news.example.cn/2026/12/31/article_" + std::to_string(n) + ".html";
  r.title = "城市交通拥堵治理取得新进展 地铁建设提速 第" + std::to_string(n) + "篇";
  r.source = "新华网";
  r.siteName = "新华网";
  r.siteCategory = 3;
  r.publishTime = "2026-12-30 08:15:00";
  r.searchTime = "2026-12-31 08:00:00";
  r.engine = "演示搜索";
  r.score = 0.42;
  r.label = "正面";
  r.scoreWords = 3;
  r.matchedWords = "交通\n地铁\n";
  r.clicks = 1000 + n;
  r.replies = n % 50;
  r.sameNews = 2;
  r.gatherId = 1;
  return r;
}

std::unique_ptr<ResultsStore> bench_store(bool postgres) {
  std::string error;
  StoreSettings settings;
  if (postgres) {
    const std::string name = "bench_" + std::to_string(++databases);
    if (!pgServer->create_database(name)) return nullptr;
    settings = store_settings("postgresql", pgServer->socket_folder(), name, test::PgServer::kUser, "");
  } else {
    settings =
        store_settings("sqlite", "", "", "", "", sqliteFolder->file("run" + std::to_string(++databases)));
  }
  return make_results_store(settings, error);
}

// Every iteration stores one batch; seenAgain repeats the first batch's links.
void store_rows(benchmark::State& state, bool postgres, bool seenAgain) {
  // Has to come before bench_store, which uses pgServer without checking it.
  if (postgres && !pgServer) {
    state.SkipWithError("no PostgreSQL server");
    return;
  }
  auto store = bench_store(postgres);
  if (!store) {
    state.SkipWithError("cannot make the store");
    return;
  }
  RunRecord run;
  run.gatherId = 1;
  run.started = "2026-12-31 08:00:00";
  if (!store->begin_run(run)) {
    state.SkipWithError(store->error().c_str());
    return;
  }
  const long long batchSize = state.range(0);
  long long next = 0;
  std::vector<std::vector<bool>> isNew;
  for (auto _ : state) {
    ItemBatch batch;
    batch.task = {"城市交通", 2, "交通 拥堵#地铁 建设"};
    // With batches of 200, new rows take numbers 0 to 199, then 200 to 399, and so on. Seen-again
    // batches stay at 0 to 199, so the first iteration of each call still inserts new rows.
    const long long first = seenAgain ? 0 : next;
    // Runs with the clock on, so the rate includes building the records.
    for (long long i = 0; i < batchSize; ++i) batch.items.push_back(bench_item(first + i));
    next += batchSize;
    if (!store->store_items(run, {batch}, isNew)) {
      state.SkipWithError(store->error().c_str());
      return;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * batchSize);
}

void BM_SqliteNewRows(benchmark::State& state) { store_rows(state, false, false); }
void BM_SqliteRowsSeenAgain(benchmark::State& state) { store_rows(state, false, true); }
void BM_PostgresNewRows(benchmark::State& state) { store_rows(state, true, false); }
void BM_PostgresRowsSeenAgain(benchmark::State& state) { store_rows(state, true, true); }

// Real time is used because waiting for the disk or the server process does not show up in this
// thread's CPU time.
BENCHMARK(BM_SqliteNewRows)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SqliteRowsSeenAgain)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostgresNewRows)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PostgresRowsSeenAgain)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace lorvik::store

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // The folder and the server are locals that must outlive RunSpecifiedBenchmarks, since the
  // benchmarks hold only pointers to them.
  lorvik::test::TempProgramFolder folder;
  lorvik::store::sqliteFolder = &folder;
  lorvik::test::PgServer server;
  if (server.start())
    lorvik::store::pgServer = &server;
  else
    std::fprintf(stderr, "PostgreSQL benchmarks skipped: %s\n", server.error().c_str());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
