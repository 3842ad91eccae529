// Time texts of the store: every time is kept as local time "YYYY-MM-DD HH:MM:SS", which sorts
// and compares as text in every database.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace lorvik::store {

// "Y-M-D h:m:s" or "Y-M-D" with or without leading zeros in the canonical form; empty when the
// text is not a valid date (and time).
std::string canonical_time(std::string_view text);

// The current local time in the canonical form.
std::string now_time();

// The parts of a canonical time; false when the text is not one.
struct TimeParts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};
bool split_time(std::string_view text, TimeParts& parts);

}  // namespace lorvik::store
