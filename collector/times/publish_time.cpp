#include "times/publish_time.h"

#include <algorithm>
#include <climits>
#include <ctime>

#include "times/publish_time_reading.h"
#include "platform/clock.h"

namespace lorvik::collector {
namespace {

// "%04d-%02d-%02d %02d:%02d:%02d" of a local time, written without printf: this runs for every
// result item.
std::string canonical(const std::tm& t) {
  std::string out = "0000-00-00 00:00:00";
  auto put = [&out](std::size_t at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10)
      out[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  };
  put(0, t.tm_year + 1900, 4);
  put(5, t.tm_mon + 1, 2);
  put(8, t.tm_mday, 2);
  put(11, t.tm_hour, 2);
  put(14, t.tm_min, 2);
  put(17, t.tm_sec, 2);
  return out;
}

}  // namespace

std::string special_process_publishtime(int engineId, std::string_view raw) {
  const std::optional<std::time_t> instant = read_publish_time(engineId, raw, platform::now());
  if (!instant) return std::string();
  std::tm t{};
  localtime_r(&*instant, &t);
  if (t.tm_year + 1900 < 0 || t.tm_year + 1900 > 9999) return std::string();
  return canonical(t);
}

int TimeStrtoSecond(std::string_view text) {
  std::tm t{};
  if (text.empty()) return INT_MIN;
  strtotime(text, &t);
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
