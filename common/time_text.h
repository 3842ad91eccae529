// The suite's one written form of a date and time, "YYYY-MM-DD HH:MM:SS" (what printf's
// "%04d-%02d-%02d %02d:%02d:%02d" gives), written digit by digit: it is made for every result
// item and every stored row.
#pragma once

#include <string>

namespace lorvik {

// Parts within their digits: year 0..9999, the others 0..99.
inline std::string time_text(int year, int month, int day, int hour, int minute, int second) {
  // Written into a local buffer and copied once: stores through the string would make the
  // compiler reload its buffer after every character.
  char out[19] = {'0', '0', '0', '0', '-', '0', '0', '-', '0', '0',
                  ' ', '0', '0', ':', '0', '0', ':', '0', '0'};
  auto put = [&out](int at, int value, int width) {
    // Two digits of a part within them, the usual case, by unsigned arithmetic (cheaper than
    // the signed division below, which keeps the rule for every other value).
    if (width == 2 && value >= 0 && value < 100) {
      const unsigned v = static_cast<unsigned>(value);
      out[at] = static_cast<char>('0' + v / 10);
      out[at + 1] = static_cast<char>('0' + v % 10);
      return;
    }
    for (int i = width - 1; i >= 0; --i, value /= 10) out[at + i] = static_cast<char>('0' + value % 10);
  };
  if (year >= 0 && year <= 9999) {
    put(0, year / 100, 2);
    put(2, year % 100, 2);
  } else {
    put(0, year, 4);
  }
  put(5, month, 2);
  put(8, day, 2);
  put(11, hour, 2);
  put(14, minute, 2);
  put(17, second, 2);
  return std::string(out, sizeof out);
}

}  // namespace lorvik
