// The name part of each task's report and repost folder. Names are cleaned for the file system;
// tasks whose names clean alike ("交通/拥堵" and "交通拥堵") would share one report, so every such
// task but the one with the lowest id gets "_<id>" appended, which stays the same as long as the
// tasks keep their ids.
#pragma once

#include <vector>

#include "core/search_task.h"

namespace lorvik::collector {

// Sets fileSafeName of the given tasks; each suffix given is written to the run log and the console.
void assign_task_file_names(const std::vector<OrigalQueryResult*>& tasks);

}  // namespace lorvik::collector
