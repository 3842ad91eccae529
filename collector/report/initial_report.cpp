#include "report/initial_report.h"

#include <string>

#include "core/clock_texts.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "report/report_header.h"
#include "report/report_reading.h"
#include "report/report_writing.h"
#include "util/gbk_literals.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"

namespace lorvik::collector {

namespace {

std::string report_file_name(const std::string& fileSafeName) {
  std::string name = "result/" + fileSafeName + GBK("互联网信息报告_") + get_cur_time2() + ".xls";
  return replace_all(name, ":", "_");
}

}  // namespace

// Repost folder and report of an enabled task: today's report, when there is one, keeps its rows
// (they are taken into the task); otherwise the initial report is written.
void prepare_task_outputs(OrigalQueryResult& task) {
  if (task.fileSafeName.empty()) task.fileSafeName = file_name_component(task.taskName);
  const std::string repostFolder = GBK("result/转载文章/") + task.fileSafeName;
  if (!platform::is_directory(repostFolder) && !platform::make_directories(repostFolder))
    platform::console_printf("Error: cannot create folder %s.\n", repostFolder.c_str());
  task.reportFileName = cut_to_field(report_file_name(task.fileSafeName), 1000);
  if (take_back_report_rows(task) > 0) return;
  write_task_report(task, initial_report_text(task.taskName, get_cur_time2()));
}

}  // namespace lorvik::collector
