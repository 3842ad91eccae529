// The results store: every item a collector reported, one row per task and link, with the runs
// that found them. Implementations connect lazily and again after a failure, so a store that
// was down answers again once it is back. Every call is one transaction: it either happens
// whole or not at all, and error() then says why (never with the password).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/store_records.h"
#include "store/store_settings.h"

namespace lorvik::store {

// The schema this program creates and understands.
constexpr int kSchemaVersion = 1;

class ResultsStore {
 public:
  virtual ~ResultsStore() = default;

  // Records a run start (now when run.started is empty); sets run.id. false on failure.
  virtual bool begin_run(RunRecord& run) = 0;
  // Stores the batches in one transaction. A link new for its task is inserted with the
  // item's collector id and first search time; a known one gets its last search time, counts
  // and score updated, keeping its first finder. isNew[b][i] says whether batch b's item i was
  // inserted; run.rowsNew grows by the inserted items (only when the transaction commits).
  virtual bool store_items(RunRecord& run, const std::vector<ItemBatch>& batches,
                           std::vector<std::vector<bool>>& isNew) = 0;
  // Writes the run's end (now when run.ended is empty), counters and exit state.
  virtual bool end_run(const RunRecord& run) = 0;
  // The items the query selects, ordered by task name, then first search time and link.
  virtual bool query_items(const ItemQuery& query, std::vector<StoredItem>& items) = 0;
  // The task names of the store, sorted.
  virtual bool task_names(std::vector<std::string>& names) = 0;

  const std::string& error() const { return error_; }

 protected:
  std::string error_;
};

// The store the settings ask for: nullptr for StoreKind::None, and for an unknown type (with
// the reason in error). Nothing is connected yet.
std::unique_ptr<ResultsStore> make_results_store(const StoreSettings& settings, std::string& error);

}  // namespace lorvik::store
