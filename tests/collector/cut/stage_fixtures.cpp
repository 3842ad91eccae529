#include "stage_fixtures.h"

#include "collect/page_collection.h"
#include "platform/encoding.h"
#include "core/process_state.h"
#include "run/result_analysis.h"

namespace lorvik::collector {

MemberEngine demo_engine() {
  MemberEngine e;
  e.engineId = 9;
  e.ENGINENAME = "demo";
  e.ENTRYURL1 = "127.0.0.1:18765/s?q=[keyword]&field=title&page=0";
  e.ENTRYURL2 = "127.0.0.1:18765/s?q=[keyword]&field=full&page=0";
  e.KEYWORDTOHEX = 1;
  e.CHARSET = "gbk";
  e.TYPEID = 9;
  e.CYCLETAG = "<div class=\"result\">";
  e.PAGERULE = "page=0";
  e.PAGERULEHEADER = "127.0.0.1:18765";
  e.USESECONDSEARCH = 1;
  const char* tags[kRuleSlots][2] = {
      {"<a class=\"title\" href=\"", "\""},      {"<h3>", "</h3>"},
      {"<p class=\"summary\">", "</p>"},         {"<span class=\"source\">", "</span>"},
      {"<span class=\"time\">", "</span>"},      {"<a class=\"same\" href=\"", "\""},
      {"<span class=\"clicks\">", "</span>"},    {"<span class=\"replies\">", "</span>"},
      {"<span class=\"same-count\">", "</span>"}};
  e.rules.resize(kRuleSlots);
  for (int i = 0; i < kRuleSlots; ++i) {
    e.rules[static_cast<std::size_t>(i)].BEGINTAG = tags[i][0];
    e.rules[static_cast<std::size_t>(i)].ENDTAG = tags[i][1];
  }
  return e;
}

OrigalQueryResult make_task(const std::string& conditions, int capacity) {
  OrigalQueryResult task;
  task.taskName = "task";
  task.searchConditions = conditions;
  task.searchField = 2;
  task.collectionPeriod = 10000 * 86400;
  task.engineSlotCount = 1;
  task.engineResults.resize(2);
  for (auto& store : task.engineResults) store.itemCapacity = capacity;
  task.engineResults[1].engineIndex = 1;
  Init_one_Dictionnary(task.linkDictionary, kDictionarySize);
  Init_one_Dictionnary(task.titleDictionary, kDictionarySize);
  return task;
}

std::string demo_item(const std::string& link, const std::string& title, const std::string& time,
                      const std::string& summary) {
  std::string item = "<div class=\"result\"><a class=\"title\" href=\"" + link + "\"><h3>" + title +
                     "</h3></a>" + "<p class=\"summary\">" + summary +
                     "</p><span class=\"source\">src</span>";
  if (!time.empty()) item += "<span class=\"time\">" + time + "</span>";
  item += "</div>\n";
  return platform::utf8_to_gbk(item);
}

std::string demo_page(const std::vector<std::string>& items) {
  std::string page = "<html><body>" + std::string(100, ' ');
  for (const auto& item : items) page += item;
  return page + "</body></html>";
}

FixedClock::Reset::Reset() { reset_globals(); }
FixedClock::Reset::~Reset() { reset_globals(); }

FixedClock::FixedClock(std::time_t now) : fixed(now) {}
FixedClock::~FixedClock() = default;

void cut(OrigalQueryResult& task, const MemberEngine& engine) {
  std::vector<MemberEngine> engines{engine};
  Multi_AnalysisSingleOrigalQueryResult(task, engines, 1, 0);
}

}  // namespace lorvik::collector
