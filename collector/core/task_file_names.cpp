#include "core/task_file_names.h"

#include <string>

#include "core/run_log.h"
#include "platform/console.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

void assign_task_file_names(const std::vector<OrigalQueryResult*>& tasks) {
  std::vector<NamedTask> named;
  for (const OrigalQueryResult* task : tasks) named.push_back({task->taskId, task->taskName});
  std::vector<std::size_t> keepers;
  const std::vector<std::string> names = unique_file_names(named, &keepers);

  for (std::size_t i = 0; i < tasks.size(); ++i) {
    OrigalQueryResult& task = *tasks[i];
    task.fileSafeName = names[i];
    const std::size_t keeper = keepers[i];
    if (keeper == i) continue;
    const std::string format = GBK("\n任务[%d]“%s”与任务[%d]的报告文件名相同，改用“%s”\n");
    log_printf(format.c_str(), task.taskId, task.taskName.c_str(), tasks[keeper]->taskId, names[i].c_str());
    platform::console_printf(format.c_str(), task.taskId, task.taskName.c_str(), tasks[keeper]->taskId,
                             names[i].c_str());
  }
}

}  // namespace lorvik::collector
