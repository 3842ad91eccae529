// Cutting the stored result pages of one engine into result items: one segment per occurrence
// of the item separator, one field per rule, the checks that reject an item, and acceptance
// against the task's link and title-fingerprint dictionaries.
#pragma once

#include <string_view>

#include "engine/member_engine.h"
#include "fetch/page_fetch.h"
#include "run/search_task.h"

// Makes room in the store for its item capacity (items already there are kept).
void prepare_item_arrays(SingleEngineResult& store);

// Cuts every stored page of the store into items until the pages end or the capacity stop.
void cut_result_pages(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store);
