#include "report/report_reading.h"

#include <string>

#include "core/hash_dictionary.h"
#include "core/report_table.h"
#include "core/run_log.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "report/report_rows.h"
#include "times/publish_time.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kReportCells = 12;  // cells of a data row
constexpr std::size_t kHeaderRows = 2;    // the title row and the column heads
constexpr std::string_view kTimePrefix = "&nbsp; ";

void remember(const std::string& key, HashDictionary& dic) {
  if (dic.buckets.empty()) return;
  const cur_value zero{};
  Insert_word_to_Dic2(key, dic, static_cast<int>(dic.buckets.size()), &zero);
}

ReportRow row_from_cells(const TableRow& cells) {
  ReportRow row;
  row[ROW_TYPE] = cells[0].text;
  row[ROW_TITLE] = cells[1].text;
  row[ROW_SOURCE] = cells[2].text;
  std::string_view time = cells[3].text;
  if (time.substr(0, kTimePrefix.size()) == kTimePrefix) time.remove_prefix(kTimePrefix.size());
  row[ROW_TIME] = std::string(time);
  row[ROW_LABEL] = cells[4].text;
  row[ROW_REPOSTS] = cells[5].text;
  // A second-search row links its repost list from the reposts cell and leaves cell 10 empty.
  const bool secondSearch = !cells[5].href.empty();
  row[ROW_SECOND_SEARCH] = secondSearch ? "1" : "0";
  row[ROW_FIELD5] = secondSearch ? cells[5].href : cells[9].text;
  row[ROW_CLICKS] = cells[6].text;
  row[ROW_REPLIES] = cells[7].text;
  row[ROW_LINK] = cells[8].text;
  row[ROW_SEARCH_TIME] = cells[10].text;
  row[ROW_ENGINE_NAME] = cells[11].text;
  return row;
}

}  // namespace

std::vector<ReportRow> read_report_rows(std::string_view reportText) {
  std::vector<ReportRow> rows;
  const std::vector<TableRow> table = read_table_rows(reportText);
  for (std::size_t i = kHeaderRows; i < table.size(); ++i) {
    if (table[i].size() == kReportCells) rows.push_back(row_from_cells(table[i]));
  }
  return rows;
}

int take_back_report_rows(OrigalQueryResult& task) {
  if (!platform::path_exists(task.reportFileName)) return 0;
  std::string text, error;
  if (!platform::read_file(task.reportFileName, text, error)) {
    platform::console_printf(GBK("\n报告 %s 无法读取：%s\n").c_str(), task.reportFileName.c_str(),
                             error.c_str());
    log_printf(GBK("\n报告 %s 无法读取：%s\n").c_str(), task.reportFileName.c_str(), error.c_str());
    return 0;
  }
  int taken = 0;
  for (ReportRow& row : read_report_rows(text)) {
    remember(row[ROW_LINK], task.linkDictionary);
    remember(std::to_string(FingerID(row[ROW_TITLE])), task.titleDictionary);
    task.sortTable.push_back({static_cast<int>(task.reportRows.size()), TimeStrtoSecond(row[ROW_TIME])});
    task.reportRows.push_back(std::move(row));
    ++task.rowsWritten;
    ++taken;
  }
  task.rowCount = static_cast<int>(task.reportRows.size());
  if (taken > 0)
    log_printf(GBK("\n[%d] [%s] 今日报告已有%d篇，继续累计\n").c_str(), task.taskId, task.taskName.c_str(),
               taken);
  return taken;
}

}  // namespace lorvik::collector
