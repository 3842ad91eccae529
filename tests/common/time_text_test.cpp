#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "time_text.h"

namespace lorvik {

namespace {

// The written form is printf's "%04d-%02d-%02d %02d:%02d:%02d" for every part within its digits.
TEST(TimeText, MatchesPrintfForEveryPartWithinItsDigits) {
  char expected[64];
  for (int year : {0, 1, 9, 10, 99, 100, 999, 1000, 1899, 1900, 1970, 2000, 2026, 2036, 2037, 9999})
    for (int part : {0, 1, 9, 10, 11, 12, 23, 29, 31, 59, 60, 90, 99}) {
      const int month = part, day = (part * 7) % 100, hour = (part * 3) % 100, minute = 99 - part,
                second = (part + 41) % 100;
      std::snprintf(expected, sizeof expected, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                    minute, second);
      EXPECT_EQ(time_text(year, month, day, hour, minute, second), expected);
    }
}

// Parts beyond their digits keep what digit-by-digit writing gives: the last digits of a large
// part, and for a negative one the characters below '0'.
TEST(TimeText, PartsBeyondTheirDigits) {
  EXPECT_EQ(time_text(12345, 123, 100, 7, 0, 0), "2345-23-00 07:00:00");
  EXPECT_EQ(time_text(-1, -5, 0, 0, 0, -10), "000/-0+-00 00:00:/0");
}

}  // namespace

}  // namespace lorvik
