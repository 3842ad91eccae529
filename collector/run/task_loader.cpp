#include "run/task_loader.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/filesystem.h"
#include "run/clock_texts.h"
#include "run/globals.h"
#include "report/report_header.h"
#include "util/gbk_literals.h"
#include "util/qxml.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"
#include "util/xml_records.h"

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kDefaultPeriodDays = 10000;
constexpr std::size_t kListField = 5000;
constexpr int kMaxSiteCount = 9999;

const char* const kTaskElements[] = {"TOPICNAME", "ENGINETYPE", "TOPICTEXT",    "GATHERTYPE",
                                     "STATE",     "FILTERDICT", "GATHERDAYNUM", "SEARCHFIELD"};

std::string full_width_hash_to_ascii(const std::string& text) { return replace_all(text, GBK("＃"), "#"); }

// Conditions typed on several lines in the task editor: each line is a condition of its own, so a
// line break never reaches a query address.
std::string line_breaks_as_separators(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '#');
  std::replace(text.begin(), text.end(), '\n', '#');
  return text;
}

// "#" + words + "#" (or "##" when empty), every blank then made a separator.
std::string framed_list(const std::string& words) {
  std::string list = words.empty() ? std::string("##") : "#" + words + "#";
  std::replace(list.begin(), list.end(), ' ', '#');
  return cut_to_field(list, kListField);
}

int longest_entry(const std::string& list) {
  int longest = 0;
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find('#', start);
    if (end == std::string::npos) end = list.size();
    longest = std::max(longest, static_cast<int>(end - start));
    start = end + 1;
  }
  return longest;
}

std::string report_file_name(const std::string& fileSafeName) {
  std::string name = "result/" + fileSafeName + GBK("互联网信息报告_") + get_cur_time2() + ".xls";
  return replace_all(name, ":", "_");
}

// Fills a task from its record; false when an element is missing.
bool read_task(const tagQXmlNode* record, OrigalQueryResult& task) {
  for (const char* name : kTaskElements) {
    if (!record_element(record, name)) {
      platform::console_printf("0renwu.xml: task %s lacks the element %s; loading stops here.\n",
                               record->QXmlNodeToFirstChild()->QXmlNodeGetNodeValue().c_str(), name);
      return false;
    }
  }
  auto value = [&](const char* name) -> const std::string& {
    return record_element(record, name)->QXmlNodeGetNodeValue();
  };
  auto number = [&](const char* name, int emptyDefault) {
    const std::string& text = value(name);
    return text.empty() ? emptyDefault : decimal_value(text);
  };

  const SysConfig& config = g.cursysconfig;
  task.taskId = decimal_value(record->QXmlNodeToFirstChild()->QXmlNodeGetNodeValue());
  task.taskName = cut_to_field(value("TOPICNAME"), 100);
  task.engineTypes = cut_to_field(value("ENGINETYPE"), 52);
  task.searchConditions =
      cut_to_field(line_breaks_as_separators(full_width_hash_to_ascii(value("TOPICTEXT"))), 2000);
  task.fixedSite = number("GATHERTYPE", 0);
  task.state = number("STATE", 0);
  const std::string filterWords = full_width_hash_to_ascii(value("FILTERDICT"));
  long long periodDays = number("GATHERDAYNUM", kDefaultPeriodDays);
  task.searchField = number("SEARCHFIELD", 1);

  task.nextPageCount = task.fixedSite == 1 ? 0 : config.nextpagenum;
  task.filterList = framed_list(filterWords);
  task.keywordList = framed_list(task.searchConditions);
  task.longestFilterWord = longest_entry(task.filterList);
  task.collectionPeriod =
      static_cast<int>(std::clamp(periodDays * kSecondsPerDay, 0LL, static_cast<long long>(INT_MAX)));

  task.filterMatcherIndex = -1;
  if (!filterWords.empty()) {
    task.filterMatcherIndex = g.filterMatcherIndex;
    g.filterMatchers[static_cast<std::size_t>(g.filterMatcherIndex)] =
        std::make_unique<CKeywordMatcher>(filterWords);
    g.filterMatcherIndex = (g.filterMatcherIndex + 1) % kFilterMatcherCount;
  }

  task.engineSlotCount = config.memberEngineCount;
  task.engineResults.assign(static_cast<std::size_t>(task.engineSlotCount + 1), SingleEngineResult{});
  for (int slot = 0; slot <= task.engineSlotCount; ++slot) {
    SingleEngineResult& store = task.engineResults[static_cast<std::size_t>(slot)];
    store.engineIndex = slot;
    store.itemCapacity = config.maxruleresultcount;
  }
  task.waitInterval = config.taskinitruntime;
  task.remainingWait = 0;
  task.lastCheckTime = get_cur_time_second();
  task.pagePassCounter = 1;
  return true;
}

// Repost folder and initial report of an enabled task.
void prepare_outputs(OrigalQueryResult& task) {
  const std::string fileSafeName = normalfilename(task.taskName);
  const std::string repostFolder = GBK("result/转载文章/") + fileSafeName;
  if (!platform::is_directory(repostFolder) && !platform::make_directories(repostFolder))
    platform::console_printf("Error: cannot create folder %s.\n", repostFolder.c_str());
  task.reportFileName = cut_to_field(report_file_name(fileSafeName), 1000);
  write_initial_report(task.reportFileName, task.taskName);
}

}  // namespace

int InitializeSearchTaskFromText(SearchTaskList& list) {
  const int capacity = std::max(0, g.cursysconfig.max_searchtask_num);
  list = SearchTaskList{};
  list.capacity = capacity;
  // A capacity of 0 (no or a broken serverconfig.xml) leaves no room for any task.
  const std::size_t slots = capacity > 0 ? static_cast<std::size_t>(capacity) + 1 : 0;
  list.slotFlags.assign(slots, -1);
  list.tasks.resize(slots);

  auto doc = NewQXml();
  tagQXmlNode* root = parse_records_file(*doc, "0renwugb2312.xml");
  if (!root) return 0;

  std::size_t slot = 0;
  for (tagQXmlNode* record = root->QXmlNodeToChild("RECORD"); record;
       record = record->QXmlNodeToNextNode("RECORD")) {
    if (!record->QXmlNodeToFirstChild()) {
      platform::console_write("0renwu.xml: a task record is empty; loading stops here.\n");
      return -1;
    }
    if (slot >= list.tasks.size()) {
      platform::console_printf(
          "0renwu.xml: only %zu tasks fit (max_searchtask_num + 1); later tasks are left out.\n",
          list.tasks.size());
      break;
    }
    OrigalQueryResult& task = list.tasks[slot];
    if (!read_task(record, task)) {
      task = OrigalQueryResult{};
      return -1;
    }
    if (task.state == 1) prepare_outputs(task);
    Init_one_Dictionnary(task.linkDictionary, kDictionarySize);
    Init_one_Dictionnary(task.titleDictionary, kDictionarySize);
    list.slotFlags[slot] = 1;
    if (task.state == 1) ++list.enabledCount;
    ++slot;
  }
  return 0;
}

int InitializeSearchWebsiteFromText() {
  g.SearchWebsitelist.assign(1, std::string());
  g.SearchWebsiteNum = 1;
  std::string text;
  if (!platform::read_file("sitelist.txt", text)) {
    platform::console_printf("Error: cannot open file 5 %s to read.\n", "sitelist.txt");
    return 0;
  }
  std::size_t start = 0;
  while (start < text.size() && g.SearchWebsiteNum <= kMaxSiteCount - 1) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string::npos ? text.size() : end + 1;
    std::string line = text.substr(start, next - start);
    start = next;
    if (line.size() <= 1 || line.compare(0, 2, "//") == 0) continue;
    // The line end is removed; a carriage return of a line edited on Windows with it.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    g.SearchWebsitelist.push_back(cut_to_field(line, 100));
    ++g.SearchWebsiteNum;
  }
  return 0;
}

int InitializeSearchTask(SearchTaskList& /*list*/) { return 0; }
int InitializeSearchTaskFromNewTable(SearchTaskList& /*list*/) { return 0; }
int AddOneSearchTask(SearchTaskList& /*list*/, int /*taskId*/) { return -1; }
int DelOneSearchTask(SearchTaskList& /*list*/, int /*taskId*/, int /*deldata*/) { return 0; }
