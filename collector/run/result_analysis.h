// The analyse step of one engine: the cutting stage, then the full-text stage for the items it
// accepted, wired together here so neither stage knows the other.
#pragma once

#include <vector>

#include "core/member_engine.h"
#include "core/search_task.h"

namespace lorvik::collector {

// Cuts items out of the pages (repost lists of same-news items on the way), then main texts.
int Multi_AnalysisSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines,
                                          int engineCount, int slot);

}  // namespace lorvik::collector
