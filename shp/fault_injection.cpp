/*
 * Counts armed failures down in one shared atomic, one throw for each.
 */
#include "fault_injection.h"

#include <atomic>
#include <new>

namespace lorvik::shp {

namespace {

std::atomic<int> failuresLeft{0};

}  // namespace

void fail_computations(int count) { failuresLeft.store(count > 0 ? count : 0); }

void computation_fault_point() {
  int left = failuresLeft.load(std::memory_order_relaxed);
  while (left > 0) {
    // A failed exchange reloads left, so two threads never spend the same failure.
    if (failuresLeft.compare_exchange_weak(left, left - 1)) throw std::bad_alloc();
  }
}

}  // namespace lorvik::shp
