// Main texts of the items one call of the cutting stage accepted, from the summary or from the
// article pages fetched in batches.
#pragma once

#include "core/member_engine.h"
#include "core/search_task.h"

namespace lorvik::collector {

// Main and auxiliary texts of items firstNewItem .. itemCount-1 of the store.
void collect_main_texts(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                        int firstNewItem);

}  // namespace lorvik::collector
