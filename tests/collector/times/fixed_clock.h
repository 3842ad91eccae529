// Runs a test in China Standard Time with the clock standing at 2013-03-02 08:05:03.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/clock.h"

namespace lorvik::collector {

class FixedClockTest : public ::testing::Test {
 protected:
  static constexpr std::time_t kNow = 1362182703;  // 2013-03-02 08:05:03 at UTC+8

  void SetUp() override {
    const char* old = std::getenv("TZ");
    hadTz = old != nullptr;
    if (hadTz) oldTz = old;
    setenv("TZ", "CST-8", 1);
    tzset();
    platform::set_clock(&clock);
  }
  void TearDown() override {
    platform::set_clock(nullptr);
    if (hadTz)
      setenv("TZ", oldTz.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

  platform::FakeClock clock{kNow};
  bool hadTz = false;
  std::string oldTz;
};

}  // namespace lorvik::collector
