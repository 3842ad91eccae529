// Second half of the analyse stage for the items one call of the cutting stage accepted:
// repost lists of items that carry a same-news list (repost_list.cpp), and main texts, from the
// summary or from the article pages fetched in batches (article_texts.cpp).
#pragma once

#include "engine/member_engine.h"
#include "run/search_task.h"

// Called for an accepted item whose same-news count is above 1, before it is counted.
void collect_repost_list(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                         int item);

// Main and auxiliary texts of items firstNewItem .. itemCount-1 of the store.
void collect_main_texts(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                        int firstNewItem);
