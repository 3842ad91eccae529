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

// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar (month 1..12).
long long days_from_civil(long long year, long long month, long long day) {
  year -= month <= 2 ? 1 : 0;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The wall-clock time read as if it were UTC, fields out of their range carried over as timegm
// does; plain arithmetic instead of the library's search.
std::time_t as_utc(const std::tm& t) {
  long long year = 1900LL + t.tm_year;
  long long month = t.tm_mon;
  year += month / 12;
  month %= 12;
  if (month < 0) {
    month += 12;
    --year;
  }
  const long long days = days_from_civil(year, month + 1, 1) + t.tm_mday - 1;
  return static_cast<std::time_t>(days * 86400 + t.tm_hour * 3600LL + t.tm_min * 60LL + t.tm_sec);
}

// Most conversions of a run fall within one offset of the zone: the offset of the last answer,
// confirmed at the moment it gives, answers with one look-up instead of two.
thread_local long lastOffset = 0;
thread_local bool haveOffset = false;

}  // namespace

std::time_t now() { return currentClock->now(); }
void sleep_ms(int milliseconds) { currentClock->sleep_ms(milliseconds); }
std::time_t make_local_time(std::tm& t) {
  const std::time_t asUtc = as_utc(t);
  std::tm local{};
  // The check of the last offset also catches a zone changed in between. A wall time that occurs
  // twice (the hour repeated when daylight saving ends) gets the offset of the previous answer
  // where both fit; the zones of the sites read here have no daylight saving.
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

std::time_t make_local_time_of(const std::tm& local, std::time_t instant) {
  // With the last offset that of local, make_local_time would try the instant itself first (the
  // wall time less that offset) and find that offset there: its answer is known without looking.
  if (haveOffset && local.tm_gmtoff == lastOffset) return instant;
  std::tm t = local;
  t.tm_isdst = -1;
  return make_local_time(t);
}

void set_clock(Clock* clock) { currentClock = clock ? clock : &realClock; }

}  // namespace lorvik::platform
