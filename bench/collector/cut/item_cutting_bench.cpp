// Cutting recorded result pages with the shipped rules of their engines: the work of the analyse
// stage per page, for pages of 100-200 KB and for the largest recorded pages (335-750 KB, which
// the fetcher now keeps whole). bench/peers/extract_lxml.py runs this program and the same
// extraction with lxml and prints the ratio.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "file_bytes.h"
#include "fixtures_dir.h"
#include "setup/dofile.h"
#include "setup/engine_loader.h"
#include "core/hash_dictionary.h"
#include "collect/page_collection.h"
#include "cut/item_cutting.h"
#include "platform/encoding.h"
#include "core/process_state.h"
#include "run/result_analysis.h"

using namespace lorvik::collector;

namespace fs = std::filesystem;

namespace {

struct Page {
  const char* file;
  int engineId;
};

// The recorded pages between 100 and 200 KB whose layouts lxml can read as plain markup.
const Page kPages[] = {{"baidu_news/001.html", 21},
                       {"baidu_web/001.html", 30},
                       {"baidu_web/002.html", 30},
                       {"baidu_web/003.html", 30},
                       {"weibo/004.html", 33}};

std::string read_file(const fs::path& path) { return lorvik::test::read_bytes(path.string()); }

// The shipped engine table, read by the collector's loader from a copy of the program folder.
std::map<int, MemberEngine> shipped_engines() {
  const fs::path work = fs::temp_directory_path() / ("lorvik-bench-" + std::to_string(::getpid()));
  fs::create_directories(work);
  fs::copy_file(fs::path(LORVIK_APP_DIR) / "engine.xml", work / "engine.xml");
  fs::copy_file(fs::path(LORVIK_APP_DIR) / "engineruleaes.xml", work / "engineruleaes.xml");
  const fs::path previous = fs::current_path();
  fs::current_path(work);
  dofile("engineruleaes.xml", data_file_key(), "enginerule.xml");
  std::vector<MemberEngine> list;
  const int count = InitializeMemberRuleFromText(list);
  fs::current_path(previous);
  fs::remove_all(work);
  std::map<int, MemberEngine> byId;
  for (int i = 0; i < count; ++i)
    byId[list[static_cast<std::size_t>(i)].engineId] = list[static_cast<std::size_t>(i)];
  return byId;
}

// The largest recorded pages, of the engines whose current layouts run past the old page limit.
const Page kLargePages[] = {{"baidu_web/006.html", 12},
                            {"baidu_web/005.html", 12},
                            {"sogou_web/006.html", 11},
                            {"sogou_web/004.html", 8},
                            {"sogou_web/010.html", 8}};

// withLaterStages runs the whole analyse stage (repost lists and article texts, which try the
// network), else the cutting alone.
void cut_page(benchmark::State& state, const Page& page, bool withLaterStages) {
  static const std::map<int, MemberEngine> engines = shipped_engines();
  const fs::path path = lorvik::test::fixtures_dir() / "serp" / page.file;
  if (!fs::exists(path) || !engines.count(page.engineId)) {
    state.SkipWithError("recorded page or engine missing");
    return;
  }
  state.SetLabel(page.file);
  std::vector<MemberEngine> table{engines.at(page.engineId)};
  OrigalQueryResult task;
  task.searchField = 2;
  task.collectionPeriod = 2000000000;
  task.engineResults.resize(1);
  Init_one_Dictionnary(task.linkDictionary, kDictionarySize);
  Init_one_Dictionnary(task.titleDictionary, kDictionarySize);
  SingleEngineResult& store = task.engineResults[0];
  store.itemCapacity = 1000;
  store.pages.push_back(lorvik::platform::utf8_to_gbk(read_file(path)));  // converted at collection
  store.pageSiteIndex.push_back(0);
  store.pageCount = 1;
  int items = 0;
  for (auto _ : state) {
    store.itemCount = 0;
    if (withLaterStages)
      Multi_AnalysisSingleOrigalQueryResult(task, table, 1, 0);
    else
      cut_result_pages(task, table[0], store, {});  // no repost lists: they would be fetched
    items = store.itemCount;
    benchmark::DoNotOptimize(store.items.data());
  }
  state.counters["items"] = items;
  state.counters["page_kb"] = static_cast<double>(store.pages[0].size()) / 1024.0;
}
void BM_CutRecordedPage(benchmark::State& state) { cut_page(state, kPages[state.range(0)], true); }
void BM_CutLargeRecordedPage(benchmark::State& state) { cut_page(state, kLargePages[state.range(0)], false); }

BENCHMARK(BM_CutRecordedPage)
    ->DenseRange(0, sizeof kPages / sizeof kPages[0] - 1)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CutLargeRecordedPage)
    ->DenseRange(0, sizeof kLargePages / sizeof kLargePages[0] - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
