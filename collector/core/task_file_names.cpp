#include "core/task_file_names.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "core/run_log.h"
#include "platform/console.h"
#include "util/gbk_literals.h"
#include "util/string_helpers.h"

namespace lorvik::collector {

void assign_task_file_names(const std::vector<OrigalQueryResult*>& tasks) {
  std::map<std::string, std::vector<OrigalQueryResult*>> byName;
  for (OrigalQueryResult* task : tasks) byName[file_name_component(task->taskName)].push_back(task);

  std::set<std::string> used;
  for (const auto& [name, group] : byName) used.insert(name);
  for (auto& [name, group] : byName) {
    std::vector<OrigalQueryResult*> sorted = group;
    std::stable_sort(
        sorted.begin(), sorted.end(),
        [](const OrigalQueryResult* a, const OrigalQueryResult* b) { return a->taskId < b->taskId; });
    sorted.front()->fileSafeName = name;
    for (std::size_t i = 1; i < sorted.size(); ++i) {
      OrigalQueryResult& task = *sorted[i];
      std::string unique = name;
      do {
        unique += "_" + std::to_string(task.taskId);
      } while (used.count(unique) > 0);
      used.insert(unique);
      task.fileSafeName = unique;
      const std::string format = GBK("\n任务[%d]“%s”与任务[%d]的报告文件名相同，改用“%s”\n");
      log_printf(format.c_str(), task.taskId, task.taskName.c_str(), sorted.front()->taskId, unique.c_str());
      platform::console_printf(format.c_str(), task.taskId, task.taskName.c_str(), sorted.front()->taskId,
                               unique.c_str());
    }
  }
}

}  // namespace lorvik::collector
