#include "publish_time.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "main_text_selection.h"
#include "scan_date.h"

namespace lorvik::shp {

namespace {

// Local calendar time to seconds since 1970, daylight saving off; negative when it fails.
int64_t to_seconds(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
  std::tm calendar{};
  calendar.tm_year = year - 1900;
  calendar.tm_mon = month - 1;
  calendar.tm_mday = day;
  calendar.tm_hour = hour;
  calendar.tm_min = minute;
  calendar.tm_sec = second;
  calendar.tm_isdst = 0;
  return static_cast<int64_t>(std::mktime(&calendar));
}

}  // namespace

int32_t publish_time(PageDocument& document) {
  if (!document.timeFound) {
    if (document.mainFirstNode == -2) main_text(document);
    const auto& nodes = document.textNodes;
    auto& found = document.timeCandidates;
    found.clear();
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (nodes[i].text.size() < 6) continue;
      if (auto date = scanDate(nodes[i].text)) {
        date->node = static_cast<int32_t>(i);
        found.push_back(*date);
      }
    }
    // More than a day ahead is a wrong date; the result must also fit the 32-bit seconds.
    const int64_t latest = std::min<int64_t>(static_cast<int64_t>(std::time(nullptr)) + 86400, INT32_MAX);
    int64_t bestDistance = static_cast<int64_t>(nodes.size());
    const TimeCandidate* chosen = nullptr;
    for (const TimeCandidate& candidate : found) {
      const int64_t seconds = to_seconds(candidate.year, candidate.month, candidate.day, candidate.hour,
                                         candidate.minute, candidate.second);
      if (seconds < 0 || seconds > latest) continue;
      const int64_t distance = std::llabs(static_cast<int64_t>(candidate.node) - document.mainFirstNode);
      if (distance < bestDistance) {
        bestDistance = distance;
        chosen = &candidate;
      }
    }
    if (chosen == nullptr) return 0;
    document.year = chosen->year;
    document.month = chosen->month;
    document.day = chosen->day;
    document.hour = chosen->hour;
    document.minute = chosen->minute;
    document.second = chosen->second;
    document.timeFound = true;
  }
  const int64_t seconds = to_seconds(document.year, document.month, document.day, document.hour,
                                     document.minute, document.second);
  return seconds >= 0 ? static_cast<int32_t>(seconds) : 0;
}

}  // namespace lorvik::shp
