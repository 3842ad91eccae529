// The collection-period test of an item's publish time text as found on a result page.
#pragma once

#include <string_view>

namespace lorvik::collector {

// True when the time, normalised for the engine, lies inside the last periodSeconds, or when
// the text states no time (nothing shows such an item outside the period).
bool time_inside_period(int engineId, std::string_view rawTime, long long periodSeconds);

}  // namespace lorvik::collector
