#include "report/report_store.h"

#include <cstdlib>
#include <memory>

#include "core/process_state.h"
#include "core/run_log.h"
#include "fetch/curl_fetch.h"
#include "platform/console.h"
#include "platform/encoding.h"
#include "report/report_rows.h"
#include "store/results_store.h"
#include "store/store_session.h"
#include "store/store_time.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {
namespace {

constexpr int kUnstoredRowsExit = 3;

std::unique_ptr<lorvik::store::StoreSession> session;

void say(const std::string& gbkText) {
  platform::console_write(gbkText);
  log_text(gbkText);
}

std::string store_error_text(const std::string& utf8Error) { return platform::utf8_to_gbk(utf8Error); }

long long count_value(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  return value > 0 ? value : 0;
}

lorvik::store::ItemRecord item_of(const ReportRow& row, const StoredRowDetails& details, int gatherId) {
  using platform::gbk_to_utf8;
  lorvik::store::ItemRecord item;
  item.link = gbk_to_utf8(row[ROW_LINK]);
  item.title = gbk_to_utf8(row[ROW_TITLE]);
  item.source = gbk_to_utf8(row[ROW_SOURCE]);
  item.siteName = gbk_to_utf8(details.siteName);
  item.siteCategory = details.siteCategory;
  item.publishTime = lorvik::store::canonical_time(row[ROW_TIME]);
  item.searchTime = lorvik::store::canonical_time(row[ROW_SEARCH_TIME]);
  if (item.searchTime.empty()) item.searchTime = lorvik::store::now_time();
  item.engine = gbk_to_utf8(row[ROW_ENGINE_NAME]);
  item.score = details.score;
  item.label = gbk_to_utf8(row[ROW_LABEL]);
  item.scoreWords = details.scoreWords;
  item.matchedWords = gbk_to_utf8(details.matchedWords);
  item.clicks = count_value(row[ROW_CLICKS]);
  item.replies = count_value(row[ROW_REPLIES]);
  item.sameNews = static_cast<int>(count_value(row[ROW_REPOSTS]));
  // A written repost list stands in field 5 as its path below result/.
  if (row[ROW_SECOND_SEARCH] == "1" && row[ROW_FIELD5].rfind(GBK("转载文章"), 0) == 0)
    item.repostFile = gbk_to_utf8(row[ROW_FIELD5]);
  item.gatherId = gatherId;
  return item;
}

}  // namespace

void store_start_run() {
  const SysConfig& c = processState.cursysconfig;
  const lorvik::store::StoreSettings settings =
      lorvik::store::store_settings(c.dbservertype, c.dbservername, c.dbname, c.dbuser, c.dbpwd, ".");
  std::string error;
  std::unique_ptr<lorvik::store::ResultsStore> store = lorvik::store::make_results_store(settings, error);
  log_printf("\n%s\n", store_error_text(lorvik::store::describe(settings)).c_str());
  session = std::make_unique<lorvik::store::StoreSession>(std::move(store), c.GatherID, error);
  if (!session->enabled()) return;
  if (!session->start(lorvik::store::now_time()))
    say(GBK("\n结果库不可用：") + store_error_text(session->error()) + GBK("；新记录等待下次写入\n"));
}

int store_report_rows(const OrigalQueryResult& task, const MemberEngine& /*engine*/, std::size_t firstRow,
                      const std::vector<StoredRowDetails>& details) {
  const std::size_t end = task.reportRows.size();
  const int reported = firstRow < end ? static_cast<int>(end - firstRow) : 0;
  if (!session || !session->enabled()) return reported;

  lorvik::store::ItemBatch batch;
  batch.task.name = platform::gbk_to_utf8(task.taskName);
  batch.task.taskNumber = task.taskId;
  batch.task.conditions = platform::gbk_to_utf8(task.searchConditions);
  for (std::size_t row = firstRow; row < end; ++row) {
    const std::size_t d = row - firstRow;
    batch.items.push_back(item_of(task.reportRows[row], d < details.size() ? details[d] : StoredRowDetails{},
                                  processState.cursysconfig.GatherID));
  }
  const lorvik::store::OutputOutcome outcome =
      session->output(std::move(batch), processState.WebpageSum, failed_request_count());
  if (outcome.stored) return outcome.newItems;
  say(GBK("\n结果库写入失败：") + store_error_text(outcome.error) + GBK("；") +
      std::to_string(session->waiting_items()) + GBK(" 条记录等待下次写入\n"));
  return reported;
}

int store_finish_run(const char* exitState, int exitCode) {
  if (!session || !session->enabled()) return exitCode;
  const auto outcome =
      session->finish(lorvik::store::now_time(), exitState, processState.WebpageSum, failed_request_count());
  if (!outcome.allStored) {
    say(GBK("\n结果库写入失败：") + store_error_text(session->error()) + GBK("；") +
        std::to_string(session->waiting_items()) + GBK(" 条记录没有写入结果库\n"));
    return exitCode != 0 ? exitCode : kUnstoredRowsExit;
  }
  if (!outcome.endRecorded)
    say(GBK("\n结果库没有记下本次运行的结束：") + store_error_text(session->error()) + "\n");
  return exitCode;
}

void store_reset() { session.reset(); }

}  // namespace lorvik::collector
