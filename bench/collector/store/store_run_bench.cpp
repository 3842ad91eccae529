// A whole collector run of 20 tasks against the demo engine, with the results store off
// ("none") and on (SQLite): the child's CPU time (user + system) of each, so the store's share
// of a run can be read off. Target: the store adds at most 10 % CPU.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <ctime>
#include <string>
#include <vector>

#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "local_http_server.h"
#include "platform/clock.h"
#include "run/collector_run.h"
#include "core/process_state.h"

namespace {

namespace demo = lorvik::demo;
namespace e2e = lorvik::collector::e2e;
namespace platform = lorvik::platform;
using lorvik::test::TempProgramFolder;
using lorvik::test::unused_port;

bool port_answers(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  return ok;
}

// The e2e configuration with dbservertype set (the db keys stand before max_searchtask_num).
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
    const char* const words[] = {"环保", "教育", "医疗", "交通", "能源",
                                 "体育", "旅游", "科技", "农业", "金融"};
    std::vector<e2e::TaskRecord> tasks;
    for (int i = 0; i < kTasks; ++i)
      tasks.push_back(e2e::task(2 + i, "任务" + std::to_string(i),
                                std::string(words[i % 10]) + (i >= 10 ? " 城市" : "")));
    e2e::write_tasks(folder, tasks);
    write_config(folder, storeType);

    const pid_t child = ::fork();
    if (child == 0) {
      const int devNull = ::open("/dev/null", O_WRONLY);
      ::dup2(devNull, STDOUT_FILENO);
      ::dup2(devNull, STDERR_FILENO);
      while (!port_answers(port)) ::usleep(10000);
      folder.enter();
      lorvik::collector::reset_globals();
      platform::FakeClock clock(std::time(nullptr));
      platform::set_clock(&clock);
      ::_exit(lorvik::collector::collector_main());
    }
    demo::DemoEngineOptions options;
    options.port = port;
    options.pages = 4;
    options.itemsPerPage = 20;
    demo::DemoEngine engine(options);
    if (!engine.start()) {
      ::kill(child, SIGKILL);
      state.SkipWithError(engine.error().c_str());
      return;
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    engine.stop();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the collector run failed");
      return;
    }
    for (const auto& t : tasks) rows += static_cast<double>(e2e::report_rows(folder, t.name).size());
    cpuMs += (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
             (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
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
