// Report output of one engine run: the items new to the task become report rows, the rows are
// ordered newest first (fixed-site tasks keep collection order) and the task's report is
// rewritten whole.
#include "report/report_output.h"

#include <algorithm>

#include "times/publish_time.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "report/item_source.h"
#include "report/report_rows.h"
#include "report/report_writing.h"
#include "core/clock_texts.h"
#include "core/process_state.h"
#include "report/report_store.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

namespace {

constexpr int kFixedSiteTask = 1;

const std::string& field(const std::vector<std::string>& fields, int index) {
  static const std::string empty;
  return static_cast<std::size_t>(index) < fields.size() ? fields[static_cast<std::size_t>(index)] : empty;
}

// Whether item i is reported at all before the duplicate tests: it needs a link, a title of
// MinTitleLength bytes and no skip flag.
bool wanted(const SingleEngineResult& store, std::size_t i) {
  const std::vector<std::string>& fields = store.items[i];
  if (fields.empty() || field(fields, FIELD_LINK).empty()) return false;
  if (static_cast<int>(field(fields, FIELD_TITLE).size()) < processState.cursysconfig.MinTitleLength)
    return false;
  return i >= store.skipFlags.size() || store.skipFlags[i] != 1;
}

void insert_key(const std::string& key, HashDictionary& dic) {
  const cur_value zero{};
  Insert_word_to_Dic2(key, dic, static_cast<int>(dic.buckets.size()), &zero);
}

bool known(const std::string& key, const HashDictionary& dic) {
  return finddic(dic, static_cast<int>(dic.buckets.size()), key) != nullptr;
}

ReportRow make_row(const MemberEngine& engine, const std::vector<std::string>& fields,
                   const std::string& source, const std::string& publishTime, const std::string& label) {
  ReportRow row;
  row[ROW_TYPE] = engine.TYPENAME;
  row[ROW_TITLE] = field(fields, FIELD_TITLE);
  row[ROW_SOURCE] = source;
  row[ROW_TIME] = publishTime;
  row[ROW_LABEL] = label;
  row[ROW_REPOSTS] = field(fields, FIELD_SAME_NEWS_COUNT);
  row[ROW_CLICKS] = field(fields, FIELD_CLICKS);
  row[ROW_REPLIES] = field(fields, FIELD_REPLIES);
  row[ROW_LINK] = field(fields, FIELD_LINK);
  row[ROW_SUMMARY] = field(fields, FIELD_SUMMARY);
  row[ROW_FIELD5] = field(fields, FIELD_SAME_NEWS_LINK);
  row[ROW_SEARCH_TIME] = get_cur_time();
  row[ROW_ENGINE_NAME] = engine.ENGINENAME;
  row[ROW_SECOND_SEARCH] = engine.USESECONDSEARCH == 1 ? "1" : "0";
  return row;
}

// Takes the new items of the engine slot into the task's rows and dictionaries; details gets
// what the results store keeps beside each new row.
void select_items(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                  std::vector<StoredRowDetails>& details) {
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(store.itemCount, 0)), store.items.size());
  if (store.siteCategory.size() < count) store.siteCategory.resize(count, 0);
  if (store.siteWeight.size() < count) store.siteWeight.resize(count, 0);

  for (std::size_t i = 0; i < count; ++i) {
    PrintTimeProcess();
    if (task.rowsWritten >= task.recordLimit) {
      log_printf(GBK("\n[%d] [%s] 任务获取记录已经达到最大记录数目\n").c_str(), task.taskId,
                 task.taskName.c_str());
      break;
    }
    if (!wanted(store, i)) continue;
    std::vector<std::string>& fields = store.items[i];
    const std::string link = field(fields, FIELD_LINK);
    if (known(link, task.linkDictionary)) {
      ++task.duplicateItems;
      continue;
    }

    const ItemSite site = item_site(engine, link, field(fields, FIELD_SOURCE));
    if (fields.size() > FIELD_SOURCE) fields[FIELD_SOURCE] = site.source;
    store.siteCategory[i] = site.category;
    store.siteWeight[i] = site.weight;

    // The canonical text and its seconds, read once for the period test and the sort.
    const CanonicalTime publishTime = canonical_publish_time(engine.engineId, field(fields, FIELD_TIME));
    if (!publish_time_inside(publishTime, task.collectionPeriod)) continue;

    const std::string fingerprint = std::to_string(FingerID(field(fields, FIELD_TITLE)));
    if (known(fingerprint, task.titleDictionary)) {
      ++task.duplicateItems;
    } else {
      const double score = i < store.scores.size() ? store.scores[i] : 0.0;
      if (task.reportRows.size() < static_cast<std::size_t>(kRecordLimit)) {
        task.reportRows.push_back(
            make_row(engine, fields, site.source, publishTime.text, sentiment_label(score)));
        task.sortTable.push_back({static_cast<int>(task.reportRows.size()) - 1, publishTime.seconds});
        task.rowCount = static_cast<int>(task.reportRows.size());
        details.push_back({site.siteName, site.category, score,
                           i < store.scoreWords.size() ? store.scoreWords[i] : 0,
                           i < store.labels.size() ? store.labels[i] : std::string()});
      }
      insert_key(fingerprint, task.titleDictionary);
      ++task.rowsWritten;
      ++task.newRows;
    }
    insert_key(link, task.linkDictionary);
    ++task.itemsExamined;
  }
}

}  // namespace

int OutputQueryResultToText(const std::string& /*filePath*/, OrigalQueryResult& task,
                            std::vector<MemberEngine>& engines, int /*engineCount*/, int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= task.engineResults.size() ||
      static_cast<std::size_t>(slot) >= engines.size())
    return 0;
  const MemberEngine& engine = engines[static_cast<std::size_t>(slot)];
  const std::size_t firstRow = task.reportRows.size();
  std::vector<StoredRowDetails> details;

  select_items(task, engine, task.engineResults[static_cast<std::size_t>(slot)], details);

  // Newest first; a stable sort keeps rows of equal time in collection order.
  if (task.fixedSite != kFixedSiteTask)
    std::stable_sort(task.sortTable.begin(), task.sortTable.end(),
                     [](const SortPair& a, const SortPair& b) { return a.time > b.time; });
  // Through a temporary file renamed over the old one: a crash or a full disk leaves the previous
  // report whole, and rows that could not be written stay in the task for the next call.
  write_task_report(task, report_text(task, get_cur_time2()));
  // New is what the results store did not know from earlier runs (every new row without one).
  const int newItems = store_report_rows(task, engine, firstRow, details);

  const std::string format = GBK("\n%d、%s 新增：%d篇，累计：%d 篇\n");
  platform::console_printf(format.c_str(), processState.CurTaskEngineNum, engine.ENGINENAME.c_str(), newItems,
                           static_cast<int>(task.reportRows.size()));
  log_printf(format.c_str(), processState.CurTaskEngineNum, engine.ENGINENAME.c_str(), newItems,
             static_cast<int>(task.reportRows.size()));
  processState.CurNewRecordsSum += task.newRows;
  return 0;
}

}  // namespace lorvik::collector
