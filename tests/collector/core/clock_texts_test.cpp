/*
 * Checks the time texts against a fake clock that the tests set and move by hand, with the zone
 * fixed to UTC so that local times do not depend on the machine. SetUp puts the clock at 08:05:03
 * on the second of March.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "fixed_clock.h"
#include "platform/clock.h"
#include "core/clock_texts.h"
#include "core/process_state.h"

namespace lorvik::collector {

namespace {

class ClockTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    std::tm tm{};
    tm.tm_year = 2013 - 1900;
    tm.tm_mon = 2;
    tm.tm_mday = 2;
    tm.tm_hour = 8;
    tm.tm_min = 5;
    tm.tm_sec = 3;
    clock.current = timegm(&tm);
  }
  test::FixedClock fixedClock{0};
  platform::FakeClock& clock = fixedClock.clock;
};

TEST_F(ClockTexts, FormsOfTheSameInstant) {
  EXPECT_STREQ(get_cur_time(), "2013-3-2 8:5:3");
  EXPECT_STREQ(get_cur_time2(), "2013-3-2");
  EXPECT_STREQ(get_cur_time3(), "2013");
  EXPECT_STREQ(SecondtoTimeStr(static_cast<int>(clock.current)), "2013-03-02 08:05:03");
  EXPECT_STREQ(get_before_cur_time(86400 + 3600), "2013-3-1 7:5:3");
  // Two days back crosses into February, which has 28 days in 2013.
  EXPECT_STREQ(get_before_cur_time2(2 * 86400), "2013-2-28");
  EXPECT_EQ(get_cur_time_second(), static_cast<int>(clock.current));
}

TEST_F(ClockTexts, TheCurrentTimeFollowsTheClockAndTheZone) {
  EXPECT_STREQ(get_cur_time(), "2013-3-2 8:5:3");
  clock.current += 1;
  EXPECT_STREQ(get_cur_time(), "2013-3-2 8:5:4");
  // Shanghai is 8 hours ahead of UTC, so 8 becomes 16. The zone belongs to the whole process and
  // is therefore set back afterwards.
  setenv("TZ", "Asia/Shanghai", 1);
  tzset();
  EXPECT_STREQ(get_cur_time(), "2013-3-2 16:5:4");
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_STREQ(get_cur_time(), "2013-3-2 8:5:4");
}

TEST_F(ClockTexts, OneDotPerSecond) {
  processState.CurRunTime = 0;
  testing::internal::CaptureStdout();
  // The first call sees a new second and prints, the repeat within it does not, and the third
  // prints again: two dots.
  PrintTimeProcess();
  PrintTimeProcess();
  clock.current += 1;
  PrintTimeProcess();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "..");
}

}  // namespace

}  // namespace lorvik::collector
