// Wall clock and waiting. The collector asks the time and sleeps only through here, so tests can
// put a fixed clock in place and run stages without real waiting.
#pragma once

#include <cstdint>
#include <ctime>

namespace lorvik::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::time_t now() = 0;
  virtual void sleep_ms(int milliseconds) = 0;
};

// Seconds since 1970.
std::time_t now();
void sleep_ms(int milliseconds);
inline void sleep_seconds(int seconds) { sleep_ms(seconds * 1000); }

// std::mktime for a local date and time whose daylight-saving state is unknown (tm_isdst -1):
// t is normalised the same way and the instant returned. Unlike std::mktime it does not look
// at the zone file again on every call (a file-system call each), which matters where every
// row of every result page is converted; the zone is read once per process, as localtime_r
// does. -1 when the time cannot be represented.
std::time_t make_local_time(std::tm& t);

// make_local_time of the wall time in local (its daylight-saving state taken as unknown), where
// local is the local time of instant as localtime_r gave it: the same answer, without looking at
// the zone again where that is plainly the instant itself.
std::time_t make_local_time_of(const std::tm& local, std::time_t instant);

// Replaces the clock (null restores the real one). The caller keeps ownership.
void set_clock(Clock* clock);

// A clock for tests: time stands still unless advanced; sleeping advances it instantly.
class FakeClock : public Clock {
 public:
  explicit FakeClock(std::time_t start) : current(start) {}
  std::time_t now() override { return current; }
  void sleep_ms(int milliseconds) override {
    sleptMs += milliseconds;
    current += milliseconds / 1000;
  }
  std::time_t current;
  long long sleptMs = 0;
};

}  // namespace lorvik::platform
