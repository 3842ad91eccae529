// The embedded results store: one SQLite file in WAL mode. A connection for writing stays open
// while the path names the same writable file; after a failure, or when the file was replaced,
// removed or made read-only, the next call opens it afresh (and a repaired file is found
// again). The folder of the file is created when missing. Reads (exports) open and close.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "store/results_store.h"
#include "store/sqlite_statement.h"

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

  bool same_writable_file() const;
  // The statement for `sql` (one of this file's constant texts), prepared once per connection
  // and reset for the next use: every flush runs the same few statements, and preparing them
  // anew each time cost more than running them.
  SqliteStatement& statement(const char* sql);
  // Runs a statement without parameters or results through statement(); false on failure.
  bool execute(const char* sql);

  std::string file_;
  sqlite3* db_ = nullptr;
  bool writable_ = false;  // db_ was opened for writing and its schema is ready
  unsigned long device_ = 0;
  unsigned long inode_ = 0;
  std::map<const char*, std::unique_ptr<SqliteStatement>> statements_;  // of db_, by text address
};

}  // namespace lorvik::store
