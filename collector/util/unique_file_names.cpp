#include "util/unique_file_names.h"

#include <algorithm>
#include <map>
#include <set>

#include "util/string_helpers.h"

namespace lorvik::collector {

std::vector<std::string> unique_file_names(const std::vector<NamedTask>& tasks,
                                           std::vector<std::size_t>* keepers) {
  std::vector<std::string> names(tasks.size());
  if (keepers) keepers->assign(tasks.size(), 0);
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
    if (keepers)
      for (std::size_t member : sorted) (*keepers)[member] = sorted.front();
  }
  return names;
}

}  // namespace lorvik::collector
