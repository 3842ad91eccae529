#include "report/initial_report.h"

#include <string>

#include "core/clock_texts.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "report/report_header.h"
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

// Repost folder and initial report of an enabled task.
void prepare_task_outputs(OrigalQueryResult& task) {
  const std::string fileSafeName = normalfilename(task.taskName);
  const std::string repostFolder = GBK("result/转载文章/") + fileSafeName;
  if (!platform::is_directory(repostFolder) && !platform::make_directories(repostFolder))
    platform::console_printf("Error: cannot create folder %s.\n", repostFolder.c_str());
  task.reportFileName = cut_to_field(report_file_name(fileSafeName), 1000);
  write_initial_report(task.reportFileName, task.taskName);
}

}  // namespace lorvik::collector
