// Stored items as CSV for spreadsheets: UTF-8 with a byte-order mark, a heading row, CRLF line
// ends, every field that holds a comma, a double quote, a line break or edge blanks quoted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "store/store_records.h"

namespace lorvik::store {

std::string csv_field(std::string_view value);
std::string csv_text(const std::vector<StoredItem>& items);

}  // namespace lorvik::store
