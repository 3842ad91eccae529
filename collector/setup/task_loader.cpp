#include "setup/task_loader.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/filesystem.h"
#include "core/clock_texts.h"
#include "core/process_state.h"
#include "core/task_file_names.h"
#include "util/gbk_literals.h"
#include "util/qxml.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"
#include "util/xml_records.h"

namespace lorvik::collector {

namespace {

constexpr int kSecondsPerDay = 86400;
constexpr int kDefaultPeriodDays = 10000;
constexpr std::size_t kListField = 5000;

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

  const SysConfig& config = processState.cursysconfig;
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
    task.filterMatcherIndex = processState.filterMatcherIndex;
    processState.filterMatchers[static_cast<std::size_t>(processState.filterMatcherIndex)] =
        std::make_unique<CKeywordMatcher>(filterWords);
    processState.filterMatcherIndex = (processState.filterMatcherIndex + 1) % kFilterMatcherCount;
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

}  // namespace

int InitializeSearchTaskFromText(SearchTaskList& list, const EnabledTaskHook& onEnabledTask) {
  const int capacity = std::max(0, processState.cursysconfig.max_searchtask_num);
  list = SearchTaskList{};
  list.capacity = capacity;
  // A capacity of 0 (no or a broken serverconfig.xml) leaves no room for any task.
  const std::size_t slots = capacity > 0 ? static_cast<std::size_t>(capacity) + 1 : 0;
  list.slotFlags.assign(slots, -1);
  list.tasks.resize(slots);

  auto doc = NewQXml();
  tagQXmlNode* root = parse_records_file(*doc, "0renwugb2312.xml");
  if (!root) return 0;

  // The enabled tasks get their file names once all are known (names that clean alike need
  // the whole list), then their reports; a loading stop keeps the tasks read before it.
  std::vector<OrigalQueryResult*> enabled;
  auto prepare_enabled = [&] {
    assign_task_file_names(enabled);
    if (onEnabledTask)
      for (OrigalQueryResult* task : enabled) onEnabledTask(*task);
  };

  std::size_t slot = 0;
  for (tagQXmlNode* record = root->QXmlNodeToChild("RECORD"); record;
       record = record->QXmlNodeToNextNode("RECORD")) {
    if (!record->QXmlNodeToFirstChild()) {
      platform::console_write("0renwu.xml: a task record is empty; loading stops here.\n");
      prepare_enabled();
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
      prepare_enabled();
      return -1;
    }
    Init_one_Dictionnary(task.linkDictionary, kDictionarySize);
    Init_one_Dictionnary(task.titleDictionary, kDictionarySize);
    if (task.state == 1) enabled.push_back(&task);
    list.slotFlags[slot] = 1;
    if (task.state == 1) ++list.enabledCount;
    ++slot;
  }
  prepare_enabled();
  return 0;
}

int InitializeSearchTask(SearchTaskList& /*list*/) { return 0; }
int InitializeSearchTaskFromNewTable(SearchTaskList& /*list*/) { return 0; }
int AddOneSearchTask(SearchTaskList& /*list*/, int /*taskId*/) { return -1; }
int DelOneSearchTask(SearchTaskList& /*list*/, int /*taskId*/, int /*deldata*/) { return 0; }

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

}  // namespace lorvik::collector
