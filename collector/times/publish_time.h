// Publish times of result items: the many forms result pages use ("2012-3-5 8:07", "3小时前",
// "昨天 10:30", Unix time stamps) turned into the canonical local time text
// "%04d-%02d-%02d %02d:%02d:%02d"; conversion to seconds; the collection-period test.
#pragma once

#include <string>
#include <string_view>

#include "times/time_text_parser.h"

namespace lorvik::collector {

// Canonical time text of the raw text as the engine with this ENGINEID writes it, read
// relative to now (the search). Never later than now. Empty when the text states no time:
// such an item's time is unknown, and callers keep it rather than invent a time for it.
std::string special_process_publishtime(int engineId, std::string_view raw);

// Seconds since 1970 of the text read as local time (the earliest 32-bit value when it
// lies before that range, or when the text is empty: unknown times sort after every known one).
int TimeStrtoSecond(std::string_view text);

// A canonical publish time and its seconds, as special_process_publishtime and TimeStrtoSecond
// of that text answer them.
struct CanonicalTime {
  std::string text;
  int seconds = 0;
};

// special_process_publishtime with the seconds of its answer, the text read and converted once.
CanonicalTime canonical_publish_time(int engineId, std::string_view raw);

// 1 when now minus the time of the text is at most intervalSeconds (times in the future are
// always inside), else 0.
int distance_curtime(std::string_view timeText, long long intervalSeconds);

// The period test of a canonical publish time: an unknown (empty) time is inside, since nothing
// shows it outside.
bool publish_time_inside(std::string_view canonicalTime, long long intervalSeconds);
// The same for a time whose seconds are known.
bool publish_time_inside(const CanonicalTime& time, long long intervalSeconds);

}  // namespace lorvik::collector
