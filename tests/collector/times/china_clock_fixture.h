// Runs a test in China Standard Time with the clock standing at 2013-03-02 08:05:03.
#pragma once

#include <gtest/gtest.h>

#include <ctime>

#include "fixed_clock.h"

namespace lorvik::collector {

class FixedClockTest : public ::testing::Test {
 protected:
  static constexpr std::time_t kNow = 1362182703;  // 2013-03-02 08:05:03 at UTC+8

  test::FixedClock fixedClock{kNow, "CST-8"};
  platform::FakeClock& clock = fixedClock.clock;
};

}  // namespace lorvik::collector
