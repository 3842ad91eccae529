// Item cutting with the page and the engine's separator and field rules all taken from the
// input: the first line is the separator, the next nine lines are "begin\tend" rules, the first
// byte picks the engine id (so the engine-specific paths run too), the rest is the page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "collect/page_collection.h"
#include "dedupe/duplicates.h"
#include "platform/clock.h"
#include "core/process_state.h"
#include "run/result_analysis.h"

using namespace lorvik::collector;

namespace {

std::string_view next_line(std::string_view& in) {
  const std::size_t end = in.find('\n');
  std::string_view line = in.substr(0, end);
  in.remove_prefix(end == std::string_view::npos ? in.size() : end + 1);
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static lorvik::platform::FakeClock clock(1748779200);
  lorvik::platform::set_clock(&clock);
  if (size < 1) return 0;
  static const int kIds[] = {0, 1, 2, 3, 4, 5, 6, 7, 13, 15, 20, 9};
  std::string_view in(reinterpret_cast<const char*>(data) + 1, size - 1);

  MemberEngine engine;
  engine.engineId = kIds[data[0] % (sizeof kIds / sizeof kIds[0])];
  engine.USESECONDSEARCH = data[0] & 0x80 ? 1 : 0;
  engine.PAGERULEHEADER = "h.cn";
  engine.CYCLETAG = std::string(next_line(in));
  engine.rules.resize(kRuleSlots);
  for (auto& rule : engine.rules) {
    const std::string_view line = next_line(in);
    const std::size_t tab = line.find('\t');
    rule.BEGINTAG = std::string(line.substr(0, tab));
    if (tab != std::string_view::npos) rule.ENDTAG = std::string(line.substr(tab + 1));
  }

  OrigalQueryResult task;
  task.searchField = (data[0] & 0x40) ? 1 : 2;
  task.collectionPeriod = 30 * 86400;
  task.engineResults.resize(1);
  SingleEngineResult& store = task.engineResults[0];
  store.itemCapacity = 40;
  store.pages.emplace_back(in);
  store.pageSiteIndex.push_back(0);
  store.pageCount = 1;
  std::vector<MemberEngine> engines{engine};
  Multi_AnalysisSingleOrigalQueryResult(task, engines, 1, 0);
  HashDictionary passLinks;
  Init_one_Dictionnary(passLinks, 64);
  SkipReapeatSingleOrigalQueryResult(task, engines, 1, passLinks, 64, 0);
  if (store.itemCount > store.itemCapacity) __builtin_trap();
  return 0;
}
