// A whole collector run of 20 tasks against the demo engine, with the results store off
// ("none") and on (SQLite): the child's CPU time (user + system) of each, so the store's share
// of a run can be read off. Target: the store adds at most 10 % CPU.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "demo_child_run.h"
#include "e2e_program_folder.h"
#include "local_http_server.h"

namespace {

namespace demo = lorvik::demo;
namespace e2e = lorvik::collector::e2e;
using lorvik::test::TempProgramFolder;
using lorvik::test::unused_port;

void write_config(const TempProgramFolder& folder, const std::string& storeType) {
  e2e::Settings settings;
  settings.nextPages = 3;
  settings.maxResults = 2000;
  e2e::write_config(folder, settings);
  std::string xml = folder.read("serverconfig.xml");
  const std::string marker = "<!-- e2e -->";
  xml.replace(xml.find(marker), marker.size(), marker + "<dbservertype>" + storeType + "</dbservertype>");
  folder.write("serverconfig.xml", xml);
}

// The collector runs in a child process (its CPU time is its own) with a clock that skips the
// waits; the demo engine answers from this process, started after the fork.
void WholeRunWithStore(benchmark::State& state, const std::string& storeType) {
  constexpr int kTasks = 20;
  double cpuMs = 0, rows = 0;
  for (auto _ : state) {
    TempProgramFolder folder(true);
    const int port = unused_port();
    e2e::write_engines(folder, {{9, port}});
    const std::vector<e2e::TaskRecord> tasks = e2e::word_tasks(kTasks);
    e2e::write_tasks(folder, tasks);
    write_config(folder, storeType);

    demo::DemoEngineOptions options;
    options.port = port;
    options.pages = 4;
    options.itemsPerPage = 20;
    const e2e::DemoChildRun run = e2e::run_collector_child(folder, options);
    if (!run.error.empty()) {
      state.SkipWithError(run.error.c_str());
      return;
    }
    for (const auto& t : tasks) rows += static_cast<double>(e2e::report_rows(folder, t.name).size());
    cpuMs += run.cpu_ms();
  }
  // Means over the runs.
  state.counters["report_rows"] = benchmark::Counter(rows, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(cpuMs, benchmark::Counter::kAvgIterations);
}

void BM_WholeRunStoreNone(benchmark::State& state) { WholeRunWithStore(state, "none"); }
void BM_WholeRunStoreSqlite(benchmark::State& state) { WholeRunWithStore(state, "sqlite"); }

BENCHMARK(BM_WholeRunStoreNone)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WholeRunStoreSqlite)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
