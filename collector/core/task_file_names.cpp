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

std::vector<std::string> unique_file_names(const std::vector<NamedTask>& tasks) {
  std::vector<std::string> names(tasks.size());
  // Groups walk in the byte order of their names, so a "_<id>" handed out can take a name a later
  // group would have wanted; the loop below then appends the id again.
  std::map<std::string, std::vector<std::size_t>> byName;
  for (std::size_t i = 0; i < tasks.size(); ++i) byName[file_name_component(tasks[i].taskName)].push_back(i);

  std::set<std::string> used;
  for (const auto& [name, group] : byName) used.insert(name);
  for (auto& [name, group] : byName) {
    std::vector<std::size_t> sorted = group;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](std::size_t a, std::size_t b) { return tasks[a].taskId < tasks[b].taskId; });
    names[sorted.front()] = name;
    for (std::size_t k = 1; k < sorted.size(); ++k) {
      std::string unique = name;
      do {
        unique += "_" + std::to_string(tasks[sorted[k]].taskId);
      } while (used.count(unique) > 0);
      used.insert(unique);
      names[sorted[k]] = unique;
    }
  }
  return names;
}

void assign_task_file_names(const std::vector<OrigalQueryResult*>& tasks) {
  std::vector<NamedTask> named;
  std::vector<std::string> bases;
  for (const OrigalQueryResult* task : tasks) {
    named.push_back({task->taskId, task->taskName});
    bases.push_back(file_name_component(task->taskName));
  }
  const std::vector<std::string> names = unique_file_names(named);

  for (std::size_t i = 0; i < tasks.size(); ++i) {
    OrigalQueryResult& task = *tasks[i];
    task.fileSafeName = names[i];
    if (names[i] == bases[i]) continue;
    // The task that kept the name: the first of the lowest id among those that clean alike.
    std::size_t keeper = i;
    for (std::size_t k = 0; k < tasks.size(); ++k)
      if (bases[k] == bases[i] && names[k] == bases[k]) keeper = k;
    const std::string format = GBK("\n任务[%d]“%s”与任务[%d]的报告文件名相同，改用“%s”\n");
    log_printf(format.c_str(), task.taskId, task.taskName.c_str(), tasks[keeper]->taskId, names[i].c_str());
    platform::console_printf(format.c_str(), task.taskId, task.taskName.c_str(), tasks[keeper]->taskId,
                             names[i].c_str());
  }
}

}  // namespace lorvik::collector
