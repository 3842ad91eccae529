// Report output on a task that already holds 10000 rows: select the new items, order the
// whole sort table newest first and rewrite the report (about 10 MB). For comparison, the
// adjacent-swap bubble sort the ordering replaces, on the same table.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/encoding.h"
#include "report/report_output.h"
#include "report/report_rows.h"
#include "core/process_state.h"

using namespace lorvik::collector;

namespace fs = std::filesystem;

namespace {

constexpr int kRows = 10000;
constexpr int kNewItems = 20;

std::string gbk_text(std::mt19937& rng, int characters) {
  std::string text;
  for (int i = 0; i < characters; ++i) {  // GB2312 area
    text.push_back(static_cast<char>(0xB0 + rng() % 0x48));
    text.push_back(static_cast<char>(0xA1 + rng() % 0x5E));
  }
  return text;
}

// A working folder with result/ for the report, removed at the end.
struct BenchFolder {
  BenchFolder() {
    path = fs::temp_directory_path() / ("lorvik-report-bench-" + std::to_string(::getpid()));
    fs::create_directories(path / "result");
    previous = fs::current_path();
    fs::current_path(path);
  }
  ~BenchFolder() {
    fs::current_path(previous);
    fs::remove_all(path);
  }
  fs::path path, previous;
};

// A task holding kRows rows of realistic size with publish times in random order.
void fill_task(OrigalQueryResult& task, std::mt19937& rng) {
  task.taskName = lorvik::platform::utf8_to_gbk("基准任务");
  task.reportFileName = "result/bench.xls";
  task.collectionPeriod = 3650 * 86400;
  Init_one_Dictionnary(task.linkDictionary, kDictionarySize);
  Init_one_Dictionnary(task.titleDictionary, kDictionarySize);
  task.engineResults.resize(1);
  for (int r = 0; r < kRows; ++r) {
    ReportRow row;
    row[ROW_TYPE] = lorvik::platform::utf8_to_gbk("新闻");
    row[ROW_TITLE] = gbk_text(rng, 20);
    row[ROW_SOURCE] = gbk_text(rng, 4);
    const int seconds = 1300000000 + static_cast<int>(rng() % 30000000);
    row[ROW_TIME] = "2012-01-05 10:00:00";
    row[ROW_LABEL] = lorvik::platform::utf8_to_gbk(r % 5 == 0 ? "负面" : "正面");
    row[ROW_REPOSTS] = std::to_string(rng() % 100);
    row[ROW_CLICKS] = std::to_string(rng() % 10000);
    row[ROW_REPLIES] = std::to_string(rng() % 1000);
    row[ROW_LINK] = "http://news.example.cn/2012/0105/" + std::to_string(r) + ".html";
    row[ROW_SUMMARY] = gbk_text(rng, 60);
    row[ROW_FIELD5] = gbk_text(rng, 3);
    row[ROW_SEARCH_TIME] = "2012-1-10 8:5:3";
    row[ROW_ENGINE_NAME] = lorvik::platform::utf8_to_gbk("演示引擎");
    row[ROW_SECOND_SEARCH] = "0";
    task.reportRows.push_back(row);
    task.sortTable.push_back({r, seconds});
  }
  task.rowCount = kRows;
}

void add_new_items(SingleEngineResult& store, std::mt19937& rng, int& serial) {
  store = SingleEngineResult{};
  for (int i = 0; i < kNewItems; ++i) {
    ++serial;
    store.items.push_back({"http://news.example.cn/new/" + std::to_string(serial), gbk_text(rng, 20),
                           gbk_text(rng, 60), gbk_text(rng, 4), "2012-01-06 10:00:00", "", "1", "2", "3"});
    store.skipFlags.push_back(0);
    store.scores.push_back(0.0);
    ++store.itemCount;
  }
}

void BM_OutputQueryResultToText_10000Rows(benchmark::State& state) {
  BenchFolder folder;
  std::mt19937 rng(7);
  OrigalQueryResult task;
  fill_task(task, rng);
  MemberEngine engine;
  engine.engineId = 9;
  engine.TYPEID = 9;
  std::vector<MemberEngine> engines{engine};
  processState.cursysconfig.MinTitleLength = 4;
  // The per-engine line of every call goes to /dev/null while the benchmark runs.
  std::fflush(stdout);
  const int savedStdout = ::dup(1);
  const int devnull = ::open("/dev/null", O_WRONLY);
  ::dup2(devnull, 1);
  int serial = 0;
  for (auto _ : state) {
    state.PauseTiming();
    add_new_items(task.engineResults[0], rng, serial);
    // Keep the table unsorted so every call orders it from scratch.
    std::shuffle(task.sortTable.begin(), task.sortTable.end(), rng);
    state.ResumeTiming();
    OutputQueryResultToText("queryresults.txt", task, engines, 1, 0);
  }
  std::fflush(stdout);
  ::dup2(savedStdout, 1);
  ::close(savedStdout);
  ::close(devnull);
  state.counters["report_MB"] = static_cast<double>(fs::file_size(folder.path / "result/bench.xls")) / 1e6;
}
BENCHMARK(BM_OutputQueryResultToText_10000Rows)->Unit(benchmark::kMillisecond);

// Bubble sort with adjacent swaps when the later pair is strictly newer, until a pass
// without swaps: what the stable sort replaces.
void bubble_sort_newest_first(std::vector<SortPair>& table) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (std::size_t j = 0; j + 1 < table.size(); ++j) {
      if (table[j + 1].time > table[j].time) {
        std::swap(table[j], table[j + 1]);
        swapped = true;
      }
    }
  }
}

void BM_BubbleSortReference_10000Rows(benchmark::State& state) {
  std::mt19937 rng(7);
  std::vector<SortPair> table;
  for (int r = 0; r < kRows; ++r) table.push_back({r, 1300000000 + static_cast<int>(rng() % 30000000)});
  for (auto _ : state) {
    std::vector<SortPair> copy = table;
    bubble_sort_newest_first(copy);
    benchmark::DoNotOptimize(copy.data());
  }
}
BENCHMARK(BM_BubbleSortReference_10000Rows)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
