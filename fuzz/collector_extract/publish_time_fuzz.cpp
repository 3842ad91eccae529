// Publish-time reading of any text: the first byte picks the engine id, the rest is the time text.
// A reading is never later than the search, and its canonical text reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "extract/publish_time.h"
#include "extract/publish_time_reading.h"
#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool zone = [] {
    setenv("TZ", "CST-8", 1);
    return true;
  }();
  (void)zone;
  static platform::FakeClock clock(1748779200);
  platform::set_clock(&clock);
  if (size < 1) return 0;
  static const int kIds[] = {0, 1, 7, 8, 12, 15, 19, 20, 21, 34, 35};
  const int engineId = kIds[data[0] % (sizeof kIds / sizeof kIds[0])];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  const auto instant = read_publish_time(engineId, text, clock.current);
  if (instant && *instant > clock.current) __builtin_trap();
  const std::string canonical = special_process_publishtime(engineId, text);
  if (canonical.empty() != !instant) __builtin_trap();
  if (!canonical.empty() && special_process_publishtime(engineId, canonical) != canonical) __builtin_trap();
  return 0;
}
