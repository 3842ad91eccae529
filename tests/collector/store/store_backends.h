// Fresh results stores of both kinds for the store tests: an SQLite file in a temporary folder,
// and a new database on a private PostgreSQL server (one server per test program, on a Unix
// socket; the tests of that kind are skipped when the server programs are not installed).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "pg_server.h"
#include "program_folder.h"
#include "store/results_store.h"

namespace lorvik::store {

enum class Backend { Sqlite, Postgresql };

inline std::string backend_name(const ::testing::TestParamInfo<Backend>& info) {
  return info.param == Backend::Sqlite ? "Sqlite" : "Postgresql";
}

// The program's one server, started at first use and stopped at exit.
test::PgServer& shared_pg_server();

class StoreBackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override;
  // Settings of this test's store; a second call gives the same store.
  StoreSettings settings() const { return settings_; }
  std::unique_ptr<ResultsStore> make_store() const;

  test::TempProgramFolder folder;
  StoreSettings settings_;
};

// Runs one SQL text without parameters on the store directly (test set-up only).
bool execute_raw(const StoreSettings& settings, const std::string& sql);
// The first column of the first row of a query, as text ("" when none).
std::string query_raw(const StoreSettings& settings, const std::string& sql);

ItemRecord item(const std::string& link, const std::string& title, const std::string& searchTime,
                int gatherId);

}  // namespace lorvik::store
