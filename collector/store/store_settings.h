// Which results store the configuration asks for, from the db keys of serverconfig.xml:
// dbservertype empty or "sqlite" = the embedded file result/results.sqlite of the program
// folder, "postgresql" = a server (dbservername host, host:port or a socket folder; dbname,
// dbuser, dbpwd, each falling back to libpq's PG* environment and password file when empty),
// "none" = no store.
#pragma once

#include <string>

namespace lorvik::store {

enum class StoreKind { None, Sqlite, Postgresql, Unknown };

struct StoreSettings {
  StoreKind kind = StoreKind::Sqlite;
  std::string typeText;    // dbservertype as written (for the message of an unknown type)
  std::string sqliteFile;  // Sqlite: the database file
  std::string host;        // Postgresql: host name, address or socket folder; empty = libpq's default
  std::string port;        // digits; empty = libpq's default
  std::string database;
  std::string user;
  std::string password;  // never logged or shown
};

// The settings of the five db keys; programFolder is where result/ lies ("." for the working
// folder). Letter case of the type does not matter; blanks around the values are dropped.
StoreSettings store_settings(const std::string& dbservertype, const std::string& dbservername,
                             const std::string& dbname, const std::string& dbuser, const std::string& dbpwd,
                             const std::string& programFolder = ".");

// Splits dbservername: "/path" (a socket folder), "host", "host:port", "[v6address]:port".
void split_server(const std::string& server, std::string& host, std::string& port);

// A line that says which store is used, for logs and --help: never holds the password.
std::string describe(const StoreSettings& settings);

}  // namespace lorvik::store
