#include "store/export_jsonl.h"

#include <cmath>
#include <cstdio>

#include "store/export_columns.h"

namespace lorvik::store {

std::string json_string(std::string_view text) {
  std::string out = "\"";
  for (char ch : text) {
    const unsigned char c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += ch;
        }
    }
  }
  out += '"';
  return out;
}

std::string jsonl_text(const std::vector<StoredItem>& items) {
  std::string out;
  const auto& columns = export_columns();
  for (const StoredItem& item : items) {
    const std::vector<ExportValue> values = export_values(item);
    out += '{';
    for (std::size_t c = 0; c < columns.size(); ++c) {
      if (c) out += ',';
      out += json_string(columns[c].key);
      out += ':';
      const ExportValue& v = values[c];
      if (v.empty) {
        out += "null";
      } else if (columns[c].kind == ColumnKind::Integer) {
        out += v.text;
      } else if (columns[c].kind == ColumnKind::Real) {
        char number[40];
        std::snprintf(number, sizeof number, "%.10g", std::isfinite(v.number) ? v.number : 0.0);
        out += number;
      } else {
        out += json_string(v.text);
      }
    }
    out += "}\n";
  }
  return out;
}

}  // namespace lorvik::store
