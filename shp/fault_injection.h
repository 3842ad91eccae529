// A switch for the tests of the failure paths: while armed, the main-text and title
// computations run out of memory (throw std::bad_alloc) part-way through their work, so that
// callers can be checked to keep no half-computed state. Nothing arms it in normal use; an
// unarmed check costs one atomic load.
#pragma once

namespace lorvik::shp {

// The next count fault points reached fail; 0 disarms.
void fail_computations(int count);

// A place where a computation fails when armed: once in the main-text computation, after
// each text node in the title computation.
void computation_fault_point();

}  // namespace lorvik::shp
