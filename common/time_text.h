// The suite's one written form of a date and time, "YYYY-MM-DD HH:MM:SS" (what printf's
// "%04d-%02d-%02d %02d:%02d:%02d" gives), written digit by digit: it is made for every result
// item and every stored row.
#pragma once

#include <string>

namespace lorvik {

// Parts within their digits: year 0..9999, the others 0..99.
inline std::string time_text(int year, int month, int day, int hour, int minute, int second) {
  std::string out = "0000-00-00 00:00:00";
  auto put = [&out](std::size_t at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10)
      out[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  };
  put(0, year, 4);
  put(5, month, 2);
  put(8, day, 2);
  put(11, hour, 2);
  put(14, minute, 2);
  put(17, second, 2);
  return out;
}

}  // namespace lorvik
