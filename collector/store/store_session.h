// A collector run's use of the results store: the run record, every output call's items in
// one transaction together with the items earlier calls could not store, and the tally of what
// never reached the store. A store that fails does not stop the run: the cause is given back
// once per call and the items wait for the next one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/results_store.h"

namespace lorvik::store {

struct OutputOutcome {
  bool stored = false;  // this call's items (and every waiting one) reached the store
  int newItems = 0;     // items of this call the store did not know before (when stored)
  std::string error;    // why not, when !stored
};

class StoreSession {
 public:
  // store may be nullptr: then nothing is stored and every call answers stored with the report's
  // own count (the store is off). openError is a reason the store could not even be made.
  StoreSession(std::unique_ptr<ResultsStore> store, int gatherId, std::string openError = {});

  bool enabled() const { return store_ != nullptr || !openError_.empty(); }

  // Records the start of the run; false (with error()) when the store cannot be reached now.
  bool start(const std::string& startTime);
  // Stores one output call's items (waiting items first). The run counters go with them.
  OutputOutcome output(ItemBatch batch, long long pagesFetched, long long requestsFailed);
  // Last try for waiting items, then the run's end (error() says why when either fails).
  struct FinishOutcome {
    bool allStored = true;    // no item is left waiting
    bool endRecorded = true;  // the run's end is in the store
  };
  FinishOutcome finish(const std::string& endTime, const std::string& exitState, long long pagesFetched,
                       long long requestsFailed);

  // Items waiting for the store.
  std::size_t waiting_items() const;
  const std::string& error() const { return error_; }
  const RunRecord& run() const { return run_; }

 private:
  bool ensure_run();
  bool flush(OutputOutcome* outcome);

  std::unique_ptr<ResultsStore> store_;
  std::string openError_;
  RunRecord run_;
  std::vector<ItemBatch> waiting_;
  std::string error_;
};

}  // namespace lorvik::store
