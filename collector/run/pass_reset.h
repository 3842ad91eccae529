// The end of a task's pass over its engines: what the pass held is released and the task's next
// wait is set.
#pragma once

#include <vector>

#include "core/member_engine.h"
#include "core/search_task.h"

namespace lorvik::collector {

// End of a task pass: releases pages and items and sets the task's next wait. 1 for null.
int FreeMallocSingleReult(OrigalQueryResult* task, std::vector<MemberEngine>& engines);

}  // namespace lorvik::collector
