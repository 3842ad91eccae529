#include "core/fetch_tally.h"

namespace lorvik::collector {

void FetchTally::add(FetchFailure outcome) {
  if (outcome == FetchFailure::None) {
    ++succeeded;
    return;
  }
  ++failed;
  ++byCause[static_cast<std::size_t>(outcome)];
}

void FetchTally::add(const FetchTally& other) {
  succeeded += other.succeeded;
  failed += other.failed;
  for (std::size_t i = 0; i < kFetchFailureKinds; ++i) byCause[i] += other.byCause[i];
}

FetchFailure FetchTally::main_cause() const {
  std::size_t best = 0;
  for (std::size_t i = 1; i < kFetchFailureKinds; ++i)
    if (byCause[i] > byCause[best]) best = i;
  return byCause[best] > 0 ? static_cast<FetchFailure>(best) : FetchFailure::None;
}

}  // namespace lorvik::collector
