// The team results store on a PostgreSQL server (libpq). One connection, opened at the first
// call and again after a failure; every call runs in one transaction. Several collectors may
// write at once: a link found by two of them stays one row with the first finder's id.
#pragma once

#include <string>

#include "store/results_store.h"

struct pg_conn;

namespace lorvik::store {

class PostgresStore : public ResultsStore {
 public:
  explicit PostgresStore(StoreSettings settings);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  bool begin_run(RunRecord& run) override;
  bool store_items(RunRecord& run, const std::vector<ItemBatch>& batches,
                   std::vector<std::vector<bool>>& isNew) override;
  bool end_run(const RunRecord& run) override;
  bool query_items(const ItemQuery& query, std::vector<StoredItem>& items) override;
  bool task_names(std::vector<std::string>& names) override;

 private:
  bool connect(bool forWriting);
  bool prepare_schema(bool forWriting);
  bool fail(const std::string& what);
  void disconnect();

  StoreSettings settings_;
  pg_conn* connection_ = nullptr;
  bool schemaReady_ = false;
};

}  // namespace lorvik::store
