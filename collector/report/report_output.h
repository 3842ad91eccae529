// Adds an engine run's new items to the task's report rows and rewrites the task's report.
#pragma once

#include <string>
#include <vector>

#include "core/member_engine.h"
#include "core/search_task.h"

namespace lorvik::collector {

int OutputQueryResultToText(const std::string& filePath, OrigalQueryResult& task,
                            std::vector<MemberEngine>& engines, int engineCount, int slot);

}  // namespace lorvik::collector
