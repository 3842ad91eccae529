// Stored items as JSON Lines: one object per item and line, the keys of the export columns,
// numbers as JSON numbers, unknown times as null.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/store_records.h"

namespace lorvik::store {

std::string json_string(std::string_view utf8);
std::string jsonl_text(const std::vector<StoredItem>& items);

}  // namespace lorvik::store
