// Reads the first date (with an optional time of day) out of a GBK text: "2010-12-25 10:30",
// "2010年12月25日 10时30分", "12/25/2010 3:20 PM", "09.12.25".
#pragma once

#include <optional>
#include <string_view>

#include "time_candidate.h"

namespace lorvik::shp {

// The date found, without its node index, or nothing when the text holds no valid date.
std::optional<TimeCandidate> scanDate(std::string_view text);

}  // namespace lorvik::shp
