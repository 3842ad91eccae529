// The name part of each task's report and repost folder. Names are cleaned for the file system;
// tasks whose names clean alike ("交通/拥堵" and "交通拥堵") would share one report, so every such
// task but the one with the lowest id gets "_<id>" appended, which stays the same as long as the
// tasks keep their ids. The collector and the task manager both call it, so both name files alike.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace lorvik::collector {

struct NamedTask {
  int taskId = 0;
  std::string taskName;  // GBK, as the task list gives it (at most 99 bytes)
};

// The file name part of every task, in the order given: file_name_component of its name, with
// "_<id>" appended (again while taken) to all but the lowest id among tasks whose names clean
// alike. keepers, when given, receives for each task the index of the task of its group that
// kept the plain name (its own index where it kept it).
std::vector<std::string> unique_file_names(const std::vector<NamedTask>& tasks,
                                           std::vector<std::size_t>* keepers = nullptr);

}  // namespace lorvik::collector
