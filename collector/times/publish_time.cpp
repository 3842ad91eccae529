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

}  // namespace

std::string special_process_publishtime(int engineId, std::string_view raw) {
  std::tm t{};
  if (!read_publish_time(engineId, raw, platform::now(), t)) return std::string();
  if (t.tm_year + 1900 < 0 || t.tm_year + 1900 > 9999) return std::string();
  return canonical(t);
}

int TimeStrtoSecond(std::string_view text) {
  std::tm t{};
  if (text.empty()) return INT_MIN;
  // Most texts are canonical ones this program wrote: those need none of the general rules.
  if (!read_canonical_time(text, &t)) strtotime(text, &t);
  t.tm_isdst = -1;
  const long long seconds = static_cast<long long>(platform::make_local_time(t));
  return static_cast<int>(
      std::clamp(seconds, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

int distance_curtime(std::string_view timeText, long long intervalSeconds) {
  const long long now = static_cast<long long>(platform::now());
  return now - TimeStrtoSecond(timeText) <= intervalSeconds ? 1 : 0;
}

bool publish_time_inside(std::string_view canonicalTime, long long intervalSeconds) {
  return canonicalTime.empty() || distance_curtime(canonicalTime, intervalSeconds) != 0;
}

}  // namespace lorvik::collector
