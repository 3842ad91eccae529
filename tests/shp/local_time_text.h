// Seconds since 1970 shown as the local date and time ("2010-12-25 10:30:15"), so that tests
// compare publish times as readable texts; 0 (no time) is shown as "0".
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace lorvik::shp {

inline std::string local_date_text(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

inline std::string time_text(int32_t seconds) { return seconds == 0 ? "0" : local_date_text(seconds); }

}  // namespace lorvik::shp
