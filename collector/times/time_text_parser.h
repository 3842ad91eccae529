// General reader of date and time texts as result pages write them: "2012-03-05 08:07:09",
// "2012/3/5 8:07", "2012年3月5日 10时30分", "Mar 5, 2012 8:07 pm", compact digit forms such as
// "20120305080709". Digits and unit words are read byte-wise from GBK text.
#pragma once

#include <ctime>
#include <string_view>

namespace lorvik::collector {

// Flags answered by strtotime: which fields the text gave.
enum TimeTextFlag {
  TIME_FLAG_SECOND = 1,
  TIME_FLAG_MINUTE = 2,
  TIME_FLAG_HOUR = 4,
  TIME_FLAG_AFTERNOON = 8,  // "pm" seen
  TIME_FLAG_DAY = 16,
  TIME_FLAG_MONTH = 32,
  TIME_FLAG_YEAR = 64,
  TIME_FLAG_TIME_PART = 256,      // some field of the time of day was read
  TIME_FLAG_DATE_ONLY = 512,      // a date was read without any time of day
  TIME_FLAG_SECOND_MONTH = 4096,  // a month name came after a month was already set
};

// A complete date and time: year, month, day, hour, minute and second, nothing else.
constexpr int kCompleteDateTime = 375;

// Reads the text into out (month 0-11, years since 1900) and answers the flags; 0 when no valid
// time was found, out then cleared with day 1.
int strtotime(std::string_view text, std::tm* out);

// The canonical text "YYYY-MM-DD hh:mm:ss" (what this program writes) read without the general
// rules, for the many texts that are of that form: true, and out set as strtotime sets it, when
// the text is exactly that form with a year of 1900-2036, a real date and a real time of day (the
// fields strtotime takes as they stand); false, out untouched, for any other text.
bool read_canonical_time(std::string_view text, std::tm* out);

}  // namespace lorvik::collector
