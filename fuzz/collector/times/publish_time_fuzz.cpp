// Feeds fuzzer-made time texts to the general reader and to the per-engine normalisation.
// The first byte picks the engine id; the rest is the raw time text.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "times/publish_time.h"
#include "times/time_text_parser.h"

using namespace lorvik::collector;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int engineId = data[0] % 24;
  const std::string_view raw(reinterpret_cast<const char*>(data + 1), size - 1);

  std::tm t{};
  const int flags = strtotime(raw, &t);
  if (flags != 0) {
    // A successful reading always holds a valid date.
    if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 59 || t.tm_year < 0 || t.tm_year > 136)
      __builtin_trap();
  }
  const std::string canonical = special_process_publishtime(engineId, raw);
  // Always the canonical form, and readable again as a complete time.
  if (canonical.size() != 19 || strtotime(canonical, &t) != kCompleteDateTime) __builtin_trap();
  TimeStrtoSecond(raw);
  distance_curtime(raw, 864000000LL);
  return 0;
}
