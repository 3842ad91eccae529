// The repost list of an item that carries a same-news list: the reposts are fetched, written as
// a list file under result/转载文章/, and the item's link then points at that file.
#pragma once

#include "core/member_engine.h"
#include "core/search_task.h"

namespace lorvik::collector {

// Called for an accepted item whose same-news count is above 1, before it is counted.
void collect_repost_list(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                         int item);

}  // namespace lorvik::collector
