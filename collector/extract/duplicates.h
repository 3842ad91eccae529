// Marks the items of one engine run whose link occurred before among the same run's items.
#pragma once

#include <vector>

#include "engine/member_engine.h"
#include "extract/hash_dictionary.h"
#include "run/search_task.h"

int SkipReapeatSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines,
                                       int engineCount, HashDictionary& passLinks, int hashsize, int slot);
