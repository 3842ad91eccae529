#include "times/publish_time.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "times/publish_time_reading.h"
#include "time_text.h"
#include "platform/clock.h"

namespace lorvik::collector {
namespace {

// The canonical text of a local time.
std::string canonical(const std::tm& t) {
  return time_text(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

// Seconds as the 32-bit count of the stored records.
int clamped(std::time_t seconds) {
  return static_cast<int>(std::clamp(static_cast<long long>(seconds), static_cast<long long>(INT_MIN),
                                     static_cast<long long>(INT_MAX)));
}

// The local time of the publish time the raw text states; false when it states none (or none
// that the canonical form can write).
bool read_local_publish_time(int engineId, std::string_view raw, std::tm& t, std::time_t& instant) {
  const std::optional<std::time_t> read = read_publish_time(engineId, raw, platform::now(), t);
  if (!read) return false;
  instant = *read;
  return t.tm_year + 1900 >= 0 && t.tm_year + 1900 <= 9999;
}

// Whether a time of these seconds lies at most intervalSeconds before now (or after it).
bool within_period(int seconds, long long intervalSeconds) {
  return static_cast<long long>(platform::now()) - seconds <= intervalSeconds;
}

}  // namespace

std::string special_process_publishtime(int engineId, std::string_view raw) {
  std::tm t{};
  std::time_t instant = 0;
  if (!read_local_publish_time(engineId, raw, t, instant)) return std::string();
  return canonical(t);
}

CanonicalTime canonical_publish_time(int engineId, std::string_view raw) {
  std::tm t{};
  std::time_t instant = 0;
  if (!read_local_publish_time(engineId, raw, t, instant)) return {std::string(), TimeStrtoSecond("")};
  CanonicalTime out{canonical(t), 0};
  // Reading the text back gives these fields exactly where the canonical reader takes it (and
  // the general reader otherwise).
  std::tm fields{};
  if (read_canonical_time(out.text, &fields))
    out.seconds = clamped(platform::make_local_time_of(t, instant));
  else
    out.seconds = TimeStrtoSecond(out.text);
  return out;
}

int TimeStrtoSecond(std::string_view text) {
  std::tm t{};
  if (text.empty()) return INT_MIN;
  // Most texts are canonical ones this program wrote: those need none of the general rules.
  if (!read_canonical_time(text, &t)) strtotime(text, &t);
  t.tm_isdst = -1;
  return clamped(platform::make_local_time(t));
}

int distance_curtime(std::string_view timeText, long long intervalSeconds) {
  return within_period(TimeStrtoSecond(timeText), intervalSeconds) ? 1 : 0;
}

bool publish_time_inside(std::string_view canonicalTime, long long intervalSeconds) {
  return canonicalTime.empty() || distance_curtime(canonicalTime, intervalSeconds) != 0;
}

bool publish_time_inside(const CanonicalTime& time, long long intervalSeconds) {
  return time.text.empty() || within_period(time.seconds, intervalSeconds);
}

}  // namespace lorvik::collector
