#include "platform/clock.h"

#include <chrono>
#include <thread>

namespace lorvik::platform {
namespace {

class RealClock : public Clock {
 public:
  std::time_t now() override { return std::time(nullptr); }
  void sleep_ms(int milliseconds) override {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }
};

RealClock realClock;
Clock* currentClock = &realClock;

}  // namespace

std::time_t now() { return currentClock->now(); }
void sleep_ms(int milliseconds) { currentClock->sleep_ms(milliseconds); }
void set_clock(Clock* clock) { currentClock = clock ? clock : &realClock; }

}  // namespace lorvik::platform
