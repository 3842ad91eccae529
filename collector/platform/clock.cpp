#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace lorvik::platform {
namespace {

class RealClock : public Clock {
 public:
  std::time_t now() override { return std::time(nullptr); }
  void sleep_ms(int milliseconds) override {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

RealClock realClock;
Clock* currentClock = &realClock;

}  // namespace

std::time_t now() { return currentClock->now(); }
void sleep_ms(int milliseconds) { currentClock->sleep_ms(milliseconds); }
std::time_t make_local_time(std::tm& t) {
  std::tm wall = t;
  wall.tm_isdst = 0;
  // The wall-clock time read as if it were UTC: pure arithmetic, normalising like mktime.
  const std::time_t asUtc = ::timegm(&wall);
  std::tm local{};
  if (asUtc == static_cast<std::time_t>(-1)) return std::mktime(&t);
  // Most conversions of a run fall within one offset of the zone: the offset of the last answer,
  // confirmed at the moment it gives, answers with one look-up instead of two. The check also
  // catches a zone changed in between. A wall time that occurs twice (the hour repeated when
  // daylight saving ends) gets the offset of the previous answer where both fit; the zones of
  // the sites read here have no daylight saving.
  thread_local long lastOffset = 0;
  thread_local bool haveOffset = false;
  if (haveOffset) {
    const std::time_t guess = asUtc - lastOffset;
    if (::localtime_r(&guess, &local) && local.tm_gmtoff == lastOffset) {
      t = local;
      return guess;
    }
  }
  if (!::localtime_r(&asUtc, &local)) return std::mktime(&t);
  // The zone's offset near that moment gives a first answer; where the offset there differs
  // (a daylight-saving change in between), a second step uses the offset that applies.
  std::time_t instant = asUtc - local.tm_gmtoff;
  if (!::localtime_r(&instant, &local)) return std::mktime(&t);
  if (asUtc - local.tm_gmtoff != instant) {
    instant = asUtc - local.tm_gmtoff;
    if (!::localtime_r(&instant, &local)) return std::mktime(&t);
  }
  t = local;
  lastOffset = local.tm_gmtoff;
  haveOffset = true;
  return instant;
}

void set_clock(Clock* clock) { currentClock = clock ? clock : &realClock; }

}  // namespace lorvik::platform
