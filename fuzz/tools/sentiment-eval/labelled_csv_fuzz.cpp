// Any bytes as a labelled CSV file: the parser either fails with a message naming a line or
// returns records whose labels are 0 or 1 and whose lines grow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "labelled_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<lorvik::sentiment_eval::LabelledText> records;
  std::string error;
  const bool ok = lorvik::sentiment_eval::parse_labelled_csv(
      std::string_view(reinterpret_cast<const char*>(data), size), records, error);
  if (!ok && error.rfind("line ", 0) != 0) std::abort();
  int previousLine = 0;
  for (const auto& record : records) {
    if (record.label != 0 && record.label != 1) std::abort();
    if (record.line <= previousLine) std::abort();
    if (record.text.size() > size) std::abort();
    previousLine = record.line;
  }
  return 0;
}
