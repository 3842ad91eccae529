// Outside text in every field of a report row: the row keeps its twelve cells and its tags,
// reads back to the same row, and only web addresses or repost lists become link targets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/report_table.h"
#include "core/search_task.h"
#include "report/report_reading.h"
#include "report/report_rows.h"

using namespace lorvik::collector;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // Fields are separated by 0x01 bytes; missing fields stay empty.
  ReportRow row;
  std::size_t field = 0;
  for (char c : text) {
    if (c == '\x01') {
      if (++field == row.size()) break;
      continue;
    }
    row[field] += c;
  }
  row[ROW_SECOND_SEARCH] = !row[ROW_SECOND_SEARCH].empty() && row[ROW_SECOND_SEARCH][0] == '1' ? "1" : "0";
  // The summary is not written into a report: its field carries the task name instead.
  OrigalQueryResult task;
  task.taskName = row[ROW_SUMMARY];
  row[ROW_SUMMARY].clear();
  task.reportRows.push_back(row);
  task.sortTable.push_back({0, 0});
  const std::string report = report_text(task, "2012-1-10");

  const std::vector<TableRow> table = read_table_rows(report);
  if (table.size() != 3 || table[2].size() != 12) __builtin_trap();
  static const std::string repostFolder = "\xD7\xAA\xD4\xD8\xCE\xC4\xD5\xC2/";  // "转载文章/" in GBK
  for (const TableCell& cell : table[2]) {
    std::string prefix = cell.href.substr(0, 8);
    for (char& c : prefix)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const bool web = prefix.rfind("http://", 0) == 0 || prefix.rfind("https://", 0) == 0;
    if (!cell.href.empty() && !web && cell.href.rfind(repostFolder, 0) != 0) __builtin_trap();
  }
  // Writing what was read gives the same report.
  const std::vector<ReportRow> back = read_report_rows(report);
  if (back.size() != 1) __builtin_trap();
  OrigalQueryResult again;
  again.taskName = task.taskName;
  again.reportRows = back;
  again.sortTable.push_back({0, 0});
  if (report_text(again, "2012-1-10") != report) __builtin_trap();
  return 0;
}
