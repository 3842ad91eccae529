// The embedded results store: one SQLite file in WAL mode. The file is opened for every call
// and closed after it, so a file replaced, removed or made writable again between two output
// calls is found afresh; the folder of the file is created when missing.
#pragma once

#include <string>

#include "store/results_store.h"

struct sqlite3;

namespace lorvik::store {

class SqliteStore : public ResultsStore {
 public:
  explicit SqliteStore(std::string file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool begin_run(RunRecord& run) override;
  bool store_items(RunRecord& run, const std::vector<ItemBatch>& batches,
                   std::vector<std::vector<bool>>& isNew) override;
  bool end_run(const RunRecord& run) override;
  bool query_items(const ItemQuery& query, std::vector<StoredItem>& items) override;
  bool task_names(std::vector<std::string>& names) override;

  // The schema version of the open file (0 = no schema); for tests and the export's messages.
  bool schema_version(int& version);

 private:
  // Opens the file; for writing it is created with the schema (or upgraded). A store only read
  // must exist already.
  bool open(bool forWriting);
  void close();
  bool prepare_schema();
  bool fail(const std::string& what);

  std::string file_;
  sqlite3* db_ = nullptr;
};

}  // namespace lorvik::store
