// Outside text through the export writers: a CSV field reads back as the very bytes, a JSON
// string holds no raw control character and ends where it should, and the time reader answers
// either nothing or a canonical time that reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "store/export_csv.h"
#include "store/export_jsonl.h"
#include "store/store_time.h"

namespace {

std::string read_csv_field(const std::string& field) {
  if (field.empty() || field.front() != '"') return field;
  std::string out;
  for (std::size_t i = 1; i + 1 < field.size(); ++i) {
    if (field[i] == '"') ++i;  // a doubled quote
    out += field[i];
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string field = lorvik::store::csv_field(text);
  if (read_csv_field(field) != text) std::abort();
  if (field != text && (field.size() < 2 || field.front() != '"' || field.back() != '"')) std::abort();

  const std::string json = lorvik::store::json_string(text);
  if (json.size() < 2 || json.front() != '"' || json.back() != '"') std::abort();
  for (std::size_t i = 1; i + 1 < json.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(json[i]);
    if (c < 0x20) std::abort();
    if (c == '\\') {
      ++i;  // the escaped character
    } else if (c == '"') {
      std::abort();  // an unescaped quote would end the string early
    }
  }

  const std::string time = lorvik::store::canonical_time(text);
  if (!time.empty() && (time.size() != 19 || lorvik::store::canonical_time(time) != time)) std::abort();
  return 0;
}
