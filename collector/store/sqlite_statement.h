// A prepared SQLite statement with its parameters bound by position, finalized with the object.
#pragma once

#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lorvik::store {

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, std::string_view sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool ok() const { return statement_ != nullptr; }
  // Parameters count from 1. An empty text given to bind_text_or_null is bound as NULL.
  void bind(int index, std::string_view text);
  void bind_text_or_null(int index, std::string_view text);
  // Binds text without a copy: it must stay as it is until the statement is reset (the fields
  // of the items a batch stores, bound row by row).
  void bind_unowned(int index, std::string_view text);
  void bind_unowned_or_null(int index, std::string_view text);
  void bind(int index, long long value);
  void bind(int index, double value);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  void reset();

  std::string text(int column) const;
  long long integer(int column) const;
  double real(int column) const;

 private:
  sqlite3_stmt* statement_ = nullptr;
};

// Runs statements without parameters or results; false on the first failure.
bool sqlite_execute(sqlite3* db, const std::string& sql);

}  // namespace lorvik::store
