// Collect stage: the result pages of an engine for a task, fetched and stored in its result store.
#pragma once

#include <vector>

#include "core/member_engine.h"
#include "core/search_task.h"

namespace lorvik::collector {

// Collect stage: fetches the result pages of every search condition. -1 when the task has no
// search condition, else 0.
int GetSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines, int engineCount,
                               int slot);

}  // namespace lorvik::collector
