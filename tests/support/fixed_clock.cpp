/*
 * Swaps in a fake clock and, if asked, a time zone, calling tzset() after each change of TZ so
 * that the C library takes it up.
 */
#include "fixed_clock.h"

#include <cstdlib>

namespace lorvik::test {

FixedClock::FixedClock(std::time_t now, const char* timeZone) : clock(now) {
  if (timeZone) {
    const char* old = std::getenv("TZ");
    hadZone_ = old != nullptr;
    // Copied, because the setenv below may invalidate the pointer from getenv.
    if (hadZone_) oldZone_ = old;
    setenv("TZ", timeZone, 1);
    tzset();
    zoneSet_ = true;
  }
  platform::set_clock(&clock);
}

FixedClock::~FixedClock() {
  platform::set_clock(nullptr);
  if (!zoneSet_) return;
  if (hadZone_)
    setenv("TZ", oldZone_.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

void start_conversions_from(int month) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = 15;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  platform::make_local_time(t);
}

}  // namespace lorvik::test
