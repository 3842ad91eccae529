#include "report/report_header.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "core/clock_texts.h"
#include "report/report_writing.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

namespace {

// The column heads of a report; the initial report has the extra 摘要 column.
const std::string& head_cells(bool initialVariant) {
  static const std::string initial = column_head_cells({
      {"类型", "5%"},
      {"标题", "8%"},
      {"来源", "6%"},
      {"发表时间", "10%"},
      {"正负面", "8%"},
      {"转载量", "8%"},
      {"点击数", "8%"},
      {"回复数", "8%"},
      {"URL", "5%"},
      {"摘要", "6%"},
      {"作者", "6%"},
      {"搜索时间", "10%"},
      {"引擎名称 ", "12%"},
  });
  static const std::string regular = column_head_cells({
      {"类型", "5%"},
      {"标题", "8%"},
      {"来源", "6%"},
      {"发表时间", "10%"},
      {"正负面", "8%"},
      {"转载量", "8%"},
      {"点击数", "8%"},
      {"回复数", "8%"},
      {"URL", "5%"},
      {"作者", "6%"},
      {"搜索时间", "10%"},
      {"引擎名称 ", "12%"},
  });
  return initialVariant ? initial : regular;
}

}  // namespace

std::string report_header_line2(const std::string& taskName, const std::string& date, bool initialVariant) {
  std::string line = "<tr><td></td><td align='center' width='100%'>";
  line += GBK("“");
  line += escape_cell_text(taskName);
  line += GBK("”互联网信息报告_");
  line += date;
  line += "</td><td></td></tr>  \t\t<tr>";
  line += head_cells(initialVariant);
  line += "</tr>\n";
  return line;
}

std::string initial_report_text(const std::string& taskName, const std::string& date) {
  return report_header_line1() + report_header_line2(taskName, date, true);
}

bool write_initial_report(const std::string& fileName, const std::string& taskName) {
  OrigalQueryResult task;
  task.reportFileName = fileName;
  return write_task_report(task, initial_report_text(taskName, get_cur_time2()));
}

}  // namespace lorvik::collector
