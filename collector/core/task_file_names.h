// The report and repost folder names of a run's tasks (util/unique_file_names.h), set on the tasks
// and announced where a task does not get its plain cleaned name.
#pragma once

#include <vector>

#include "core/search_task.h"
#include "util/unique_file_names.h"

namespace lorvik::collector {

// Sets fileSafeName of the given tasks; each suffix given is written to the run log and the console.
void assign_task_file_names(const std::vector<OrigalQueryResult*>& tasks);

}  // namespace lorvik::collector
