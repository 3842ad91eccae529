// The columns of an export of stored items, in order: heading, JSON key, kind and width, and
// each item's value in them. CSV, JSON Lines and .xlsx all use this one list.
#pragma once

#include <string>
#include <vector>

#include "store/store_records.h"

namespace lorvik::store {

enum class ColumnKind { Text, Integer, Real, Time };

struct ExportColumn {
  const char* heading;  // UTF-8, the CSV and sheet heading
  const char* key;      // the JSON key
  ColumnKind kind;
  double width;  // sheet column width in characters
};

const std::vector<ExportColumn>& export_columns();

// An item's value in every column: texts as they are, numbers in decimal, times canonical
// (empty when unknown).
struct ExportValue {
  std::string text;
  double number = 0.0;
  bool empty = false;  // no value (an unknown time)
};
std::vector<ExportValue> export_values(const StoredItem& item);

}  // namespace lorvik::store
