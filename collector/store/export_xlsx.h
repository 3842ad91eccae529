// Stored items as an .xlsx workbook: one sheet with a frozen heading row, times as date cells,
// counts and scores as number cells, column widths fitted to their contents.
#pragma once

#include <string>
#include <vector>

#include "store/store_records.h"

namespace lorvik::store {

// Writes the workbook to path; false with the reason in error.
bool write_xlsx(const std::vector<StoredItem>& items, const std::string& path, std::string& error);

}  // namespace lorvik::store
