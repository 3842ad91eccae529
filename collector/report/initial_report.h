// What an enabled task gets when the tasks are loaded: its repost folder and its initial report.
#pragma once

#include "core/search_task.h"

namespace lorvik::collector {

// Creates result/转载文章/<name>, sets the task's report file name (dated today) and writes the
// initial report there.
void prepare_task_outputs(OrigalQueryResult& task);

}  // namespace lorvik::collector
