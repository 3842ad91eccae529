#include "fault_injection.h"

#include <atomic>
#include <new>

namespace lorvik::shp {

namespace {

std::atomic<int> mainTextFailures{0};

}  // namespace

void fail_main_text_computations(int count) { mainTextFailures.store(count > 0 ? count : 0); }

void main_text_fault_point() {
  int left = mainTextFailures.load(std::memory_order_relaxed);
  while (left > 0) {
    if (mainTextFailures.compare_exchange_weak(left, left - 1)) throw std::bad_alloc();
  }
}

}  // namespace lorvik::shp
