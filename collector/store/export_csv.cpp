#include "store/export_csv.h"

#include "store/export_columns.h"

namespace lorvik::store {

std::string csv_field(std::string_view value) {
  const bool quote = value.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!value.empty() && (value.front() == ' ' || value.back() == ' '));
  if (!quote) return std::string(value);
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
  return out;
}

std::string csv_text(const std::vector<StoredItem>& items) {
  std::string out = "\xEF\xBB\xBF";
  const auto& columns = export_columns();
  for (std::size_t c = 0; c < columns.size(); ++c) {
    if (c) out += ',';
    out += csv_field(columns[c].heading);
  }
  out += "\r\n";
  for (const StoredItem& item : items) {
    const std::vector<ExportValue> values = export_values(item);
    for (std::size_t c = 0; c < values.size(); ++c) {
      if (c) out += ',';
      out += csv_field(values[c].text);
    }
    out += "\r\n";
  }
  return out;
}

}  // namespace lorvik::store
