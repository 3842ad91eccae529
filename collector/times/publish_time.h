// Publish times of result items: the many forms result pages use ("2012-3-5 8:07", "3小时前",
// "昨天 10:30", Unix time stamps, per-engine forms) turned into the canonical local time text
// "%04d-%02d-%02d %02d:%02d:%02d"; conversion to seconds; the collection-period test.
#pragma once

#include <string>
#include <string_view>

#include "times/time_text_parser.h"

namespace lorvik::collector {

// Canonical time text of the raw text as the engine with this ENGINEID writes it. Never empty:
// a text no rule can read gives now minus 1800 days, outside any usual collection period.
std::string special_process_publishtime(int engineId, std::string_view raw);

// Seconds since 1970 of the text read as local time (the earliest 32-bit value when it
// lies before that range).
int TimeStrtoSecond(std::string_view text);

// 1 when now minus the time of the text is at most intervalSeconds (times in the future are
// always inside), else 0.
int distance_curtime(std::string_view timeText, long long intervalSeconds);

}  // namespace lorvik::collector
