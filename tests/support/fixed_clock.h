// The one fixed clock of the tests: while the object lives, the collector reads the time from
// its fake clock (standing still unless a test moves it; sleeping advances it at once), and,
// when a time zone is given, the process runs in that zone. Both are restored afterwards.
#pragma once

#include <ctime>
#include <string>

#include "platform/clock.h"

namespace lorvik::test {

class FixedClock {
 public:
  explicit FixedClock(std::time_t now, const char* timeZone = nullptr);
  ~FixedClock();
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  platform::FakeClock clock;

 private:
  bool zoneSet_ = false;
  bool hadZone_ = false;
  std::string oldZone_;
};

// Converts a fixed wall time (the 15th of the month, 2026, noon, local), so that conversions after
// it start from the same state: the local-time conversion keeps the last offset it found, which
// decides a wall time that occurs twice.
void start_conversions_from(int month);

}  // namespace lorvik::test
