// A date with its time of day, as read from one text node of a page.
#pragma once

#include <cstdint>

namespace lorvik::shp {

struct TimeCandidate {
  int32_t year = 0;
  int32_t month = 0;
  int32_t day = 0;
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t node = 0;  // index of the text node the date was found in
};

}  // namespace lorvik::shp
