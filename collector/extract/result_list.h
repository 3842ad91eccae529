// Collecting an engine's result pages for a task and cutting them into result items.
#pragma once

#include <vector>

#include "engine/member_engine.h"
#include "run/search_task.h"

// Collect stage: fetches the result pages of every search condition. -1 when the task has no
// search condition, else 0.
int GetSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines, int engineCount,
                               int slot);
// Analyse stage: cuts items out of the pages, then repost lists and main texts.
int Multi_AnalysisSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines,
                                          int engineCount, int slot);
// End of a task pass: releases pages and items and sets the task's next wait. 1 for null.
int FreeMallocSingleReult(OrigalQueryResult* task, std::vector<MemberEngine>& engines);
