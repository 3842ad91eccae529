// The publish time: among the dates written in the page, the one nearest to the start of
// the main text. Dates before 1970 and more than a day in the future are not publish times.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "DateScanner.h"
#include "PageDocument.h"

namespace lorvik::shp {

namespace {

// Local calendar time to seconds since 1970, daylight saving off; negative when it fails.
int64_t toSeconds(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second) {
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

int32_t PageDocument::publishTime() {
  if (!timeFound) {
    if (mainFirstNode == -2) mainText();
    timeCandidates.clear();
    for (size_t i = 0; i < textNodes.size(); ++i) {
      if (textNodes[i].text.size() < 6) continue;
      if (auto date = scanDate(textNodes[i].text)) {
        date->node = static_cast<int32_t>(i);
        timeCandidates.push_back(*date);
      }
    }
    // More than a day ahead is a wrong date; the result must also fit the 32-bit seconds.
    const int64_t latest = std::min<int64_t>(static_cast<int64_t>(std::time(nullptr)) + 86400, INT32_MAX);
    int64_t bestDistance = static_cast<int64_t>(textNodes.size());
    const TimeCandidate* chosen = nullptr;
    for (const TimeCandidate& candidate : timeCandidates) {
      const int64_t seconds = toSeconds(candidate.year, candidate.month, candidate.day, candidate.hour,
                                        candidate.minute, candidate.second);
      if (seconds < 0 || seconds > latest) continue;
      const int64_t distance = std::llabs(static_cast<int64_t>(candidate.node) - mainFirstNode);
      if (distance < bestDistance) {
        bestDistance = distance;
        chosen = &candidate;
      }
    }
    if (chosen == nullptr) return 0;
    timeFound = true;
    year = chosen->year;
    month = chosen->month;
    day = chosen->day;
    hour = chosen->hour;
    minute = chosen->minute;
    second = chosen->second;
  }
  const int64_t seconds = toSeconds(year, month, day, hour, minute, second);
  return seconds >= 0 ? static_cast<int32_t>(seconds) : 0;
}

}  // namespace lorvik::shp
