// Cutting the stored result pages of one engine into result items: one segment per occurrence
// of the item separator, one field per rule, the checks that reject an item, and acceptance
// against the task's link and title-fingerprint dictionaries.
#pragma once

#include <functional>
#include <string_view>

#include "core/member_engine.h"
#include "fetch/curl_fetch.h"
#include "core/search_task.h"

namespace lorvik::collector {

// Makes room in every per-item array of the store for item `item` (items already there are kept;
// new slots hold the defaults: no fields, empty texts, rank 100).
void prepare_item_arrays(SingleEngineResult& store, std::size_t item);

// Called for an accepted item whose same-news count is above 1, before it is counted: the run
// layer hands in the full-text stage's repost list here.
using SameNewsListHook = std::function<void(OrigalQueryResult& task, const MemberEngine& engine,
                                            SingleEngineResult& store, int item)>;

// Cuts every stored page of the store into items until the pages end or the capacity stop.
void cut_result_pages(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                      const SameNewsListHook& onSameNewsList);

}  // namespace lorvik::collector
