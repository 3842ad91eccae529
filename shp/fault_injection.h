// A switch for the tests of the failure paths: while armed, the main-text computation runs out
// of memory (throws std::bad_alloc) part-way through its work, so that callers can be checked
// to leave no half-computed state behind. Nothing arms it in normal use; an unarmed check costs
// one atomic load.
#pragma once

namespace lorvik::shp {

// The next count main-text computations fail; 0 disarms.
void fail_main_text_computations(int count);

// Where the main-text computation fails when armed.
void main_text_fault_point();

}  // namespace lorvik::shp
