// Feeds fuzzer-made time texts to the general reader and to the per-engine normalisation.
// The first byte picks the engine id; the rest is the raw time text. A reading is never later
// than the search, and its canonical text reads back as itself; a text that states no time gives
// the empty text. The shortcuts of the conversion agree with the long way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "times/publish_time.h"
#include "times/publish_time_reading.h"
#include "times/time_text_parser.h"

using namespace lorvik::collector;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool zone = [] {
    setenv("TZ", "CST-8", 1);
    tzset();
    return true;
  }();
  (void)zone;
  static lorvik::platform::FakeClock clock(1748779200);
  lorvik::platform::set_clock(&clock);
  if (size == 0) return 0;
  const int engineId = data[0] % 36;
  const std::string_view raw(reinterpret_cast<const char*>(data + 1), size - 1);

  std::tm t{};
  const int flags = strtotime(raw, &t);
  if (flags != 0) {
    // A successful reading always holds a valid date.
    if (t.tm_mon < 0 || t.tm_mon > 11 || t.tm_mday < 1 || t.tm_mday > 31 || t.tm_hour > 23 || t.tm_min > 59 ||
        t.tm_sec > 59 || t.tm_year < 0 || t.tm_year > 136)
      __builtin_trap();
  }
  const auto instant = read_publish_time(engineId, raw, clock.current);
  if (instant && *instant > clock.current) __builtin_trap();
  const std::string canonical = special_process_publishtime(engineId, raw);
  if (canonical.empty() != !instant) __builtin_trap();
  if (!canonical.empty()) {
    // The canonical form, readable again as a complete time, and read back as itself.
    if (canonical.size() != 19 || strtotime(canonical, &t) != kCompleteDateTime) __builtin_trap();
    if (special_process_publishtime(engineId, canonical) != canonical) __builtin_trap();
  }
  // The joint answer of the repost lists is the canonical text and its seconds.
  const CanonicalTime joint = canonical_publish_time(engineId, raw);
  if (joint.text != canonical || joint.seconds != TimeStrtoSecond(canonical)) __builtin_trap();
  // The canonical reader reads what it takes as the general reader does.
  std::tm direct{};
  if (read_canonical_time(raw, &direct)) {
    std::tm general{};
    if (strtotime(raw, &general) != kCompleteDateTime || direct.tm_year != general.tm_year ||
        direct.tm_mon != general.tm_mon || direct.tm_mday != general.tm_mday ||
        direct.tm_hour != general.tm_hour || direct.tm_min != general.tm_min ||
        direct.tm_sec != general.tm_sec)
      __builtin_trap();
  }
  TimeStrtoSecond(raw);
  distance_curtime(raw, 864000000LL);
  return 0;
}
