// Marks the items of one engine run whose link occurred before among the same run's items.
#pragma once

#include <vector>

#include "core/member_engine.h"
#include "core/hash_dictionary.h"
#include "core/search_task.h"

namespace lorvik::collector {

int SkipReapeatSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines,
                                       int engineCount, HashDictionary& passLinks, int hashsize, int slot);

}  // namespace lorvik::collector
