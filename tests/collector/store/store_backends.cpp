/*
 * Gives each store test an empty store of its own and a way to look into it without the store's
 * own code. The fixture turns the test parameter into settings, for SQLite or for a newly created
 * PostgreSQL database, and make_store opens a store from them. The raw helpers take the same
 * settings but open and close their own connection on each call. SetUp must run first, because the
 * rest works from the settings it fills in.
 */
#include "store_backends.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <atomic>

namespace lorvik::store {

test::PgServer& shared_pg_server() {
  static test::PgServer server;
  return server;
}

void StoreBackendTest::SetUp() {
  if (GetParam() == Backend::Sqlite) {
    settings_ = store_settings("sqlite", "", "", "", "", folder.path());
    return;
  }
  if (test::PgServer::binaries().empty())
    GTEST_SKIP() << "PostgreSQL server programs not installed (initdb, pg_ctl)";
  test::PgServer& server = shared_pg_server();
  // The server outlives the single test, so it is started only when it is down: at the first
  // PostgreSQL test, or after a test that stopped it.
  if (!server.running()) {
    ASSERT_TRUE(server.start()) << server.error();
  }
  static std::atomic<int> serial{0};
  // The process id keeps test programs apart and the serial keeps tests within one apart: the
  // second database of process 4711 is store_test_4711_2.
  const std::string name = "store_test_" + std::to_string(::getpid()) + "_" + std::to_string(++serial);
  ASSERT_TRUE(server.create_database(name)) << server.error();
  settings_ =
      store_settings("postgresql", server.socket_folder(), name, test::PgServer::kUser, "", folder.path());
}

std::unique_ptr<ResultsStore> StoreBackendTest::make_store() const {
  std::string error;
  auto store = make_results_store(settings_, error);
  EXPECT_TRUE(store) << error;
  return store;
}

bool execute_raw(const StoreSettings& settings, const std::string& sql) {
  if (settings.kind == StoreKind::Sqlite) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(settings.sqliteFile.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite usually hands out a handle even when opening fails, so the close runs on both paths.
    sqlite3_close(db);
    return ok;
  }
  const char* keys[] = {"host", "user", "dbname", nullptr};
  const char* values[] = {settings.host.c_str(), settings.user.c_str(), settings.database.c_str(), nullptr};
  PGconn* connection = PQconnectdbParams(keys, values, 0);
  PGresult* result = PQexec(connection, sql.c_str());
  // A statement without rows, such as UPDATE, ends in COMMAND_OK and a SELECT in TUPLES_OK; a
  // failed connection gives neither, so it returns false here.
  const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
  PQclear(result);
  PQfinish(connection);
  return ok;
}

std::string query_raw(const StoreSettings& settings, const std::string& sql) {
  std::string answer;
  if (settings.kind == StoreKind::Sqlite) {
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open(settings.sqliteFile.c_str(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_text(statement, 0))
      answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    // The text belongs to the statement, so it is copied into answer before this; the statement
    // goes before the connection, which would otherwise refuse to close.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
  }
  const char* keys[] = {"host", "user", "dbname", nullptr};
  const char* values[] = {settings.host.c_str(), settings.user.c_str(), settings.database.c_str(), nullptr};
  PGconn* connection = PQconnectdbParams(keys, values, 0);
  PGresult* result = PQexec(connection, sql.c_str());
  if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0) answer = PQgetvalue(result, 0, 0);
  PQclear(result);
  PQfinish(connection);
  return answer;
}

ItemRecord item(const std::string& link, const std::string& title, const std::string& searchTime,
                int gatherId) {
  ItemRecord r;
  r.link = link;
  r.title = title;
  r.source = "新华网";
  r.siteName = "新华网";
  r.siteCategory = 3;
  r.publishTime = "2026-12-30 08:15:00";
  r.searchTime = searchTime;
  r.engine = "演示搜索";
  r.score = -0.75;
  r.label = "负面";
  r.scoreWords = 2;
  r.matchedWords = "交通\n";
  r.clicks = 120;
  r.replies = 7;
  r.sameNews = 3;
  r.repostFile = "转载文章/城市交通/(3)x.xls";
  r.gatherId = gatherId;
  return r;
}

}  // namespace lorvik::store
