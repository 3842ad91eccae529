#include "report/report_writing.h"

#include "core/clock_texts.h"
#include "core/process_state.h"
#include "core/run_log.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "report/report_rows.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

namespace {

constexpr int kAttempts = 3;
constexpr int kSecondsBetweenAttempts = 1;

}  // namespace

bool write_task_report(OrigalQueryResult& task, const std::string& content) {
  const int attempts = task.reportPending || processState.reportWritesFailing ? 1 : kAttempts;
  std::string cause;
  for (int attempt = 1; attempt <= attempts; ++attempt) {
    // A report that would come out the same (no new rows) is left as it is.
    if (platform::write_file_atomically_if_changed(task.reportFileName, content, nullptr, &cause)) {
      if (task.reportPending) log_printf(GBK("\n报告 %s 已补写\n").c_str(), task.reportFileName.c_str());
      task.reportPending = false;
      processState.reportWritesFailing = false;
      return true;
    }
    if (attempt < attempts) platform::sleep_seconds(kSecondsBetweenAttempts);
  }
  const std::string format = GBK("\n\t报告 %s 无法写入：%s。%d篇文章保留在内存中，下次输出时再写入。\n");
  platform::console_printf(format.c_str(), task.reportFileName.c_str(), cause.c_str(),
                           static_cast<int>(task.reportRows.size()));
  log_printf(format.c_str(), task.reportFileName.c_str(), cause.c_str(),
             static_cast<int>(task.reportRows.size()));
  task.reportPending = true;
  processState.reportWritesFailing = true;
  return false;
}

std::vector<std::string> write_pending_reports(std::vector<OrigalQueryResult>& tasks) {
  std::vector<std::string> unwritten;
  for (OrigalQueryResult& task : tasks) {
    if (!task.reportPending) continue;
    if (!write_task_report(task, report_text(task, get_cur_time2())))
      unwritten.push_back(task.reportFileName);
  }
  return unwritten;
}

}  // namespace lorvik::collector
