// Second half of the analyse stage for the items one call of the cutting stage accepted:
// repost lists of items that carry a same-news list, and main texts.
//
// Fetching the repost lists and the article pages is not built yet. Until it is, an accepted
// item keeps its same-news link as found on the result page, and every new item gets its
// summary as main text and an empty auxiliary text — what happens for engines and tasks whose
// article pages are not fetched.
#pragma once

#include "engine/member_engine.h"
#include "run/search_task.h"

// Called for an accepted item whose same-news count is above 1, before it is counted.
void collect_repost_list(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store, int item);

// Main and auxiliary texts of items firstNewItem .. itemCount-1 of the store.
void collect_main_texts(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                        int firstNewItem);
