#include "store/sqlite_statement.h"

#include <sqlite3.h>

namespace lorvik::store {

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) {
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &statement_, nullptr) != SQLITE_OK)
    statement_ = nullptr;
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(statement_); }

namespace {

// Text, or NULL for an empty text where asked; copied by the library unless the caller keeps it.
void bind_text(sqlite3_stmt* statement, int index, std::string_view text, bool emptyAsNull, bool copy) {
  if (emptyAsNull && text.empty())
    sqlite3_bind_null(statement, index);
  else
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                      copy ? SQLITE_TRANSIENT : SQLITE_STATIC);
}

}  // namespace

void SqliteStatement::bind(int index, std::string_view text) {
  bind_text(statement_, index, text, false, true);
}

void SqliteStatement::bind_text_or_null(int index, std::string_view text) {
  bind_text(statement_, index, text, true, true);
}

void SqliteStatement::bind_unowned(int index, std::string_view text) {
  bind_text(statement_, index, text, false, false);
}

void SqliteStatement::bind_unowned_or_null(int index, std::string_view text) {
  bind_text(statement_, index, text, true, false);
}

void SqliteStatement::bind(int index, long long value) { sqlite3_bind_int64(statement_, index, value); }

void SqliteStatement::bind(int index, double value) { sqlite3_bind_double(statement_, index, value); }

int SqliteStatement::step() { return statement_ ? sqlite3_step(statement_) : SQLITE_MISUSE; }

void SqliteStatement::reset() {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

std::string SqliteStatement::text(int column) const {
  const unsigned char* value = sqlite3_column_text(statement_, column);
  if (!value) return {};
  return std::string(reinterpret_cast<const char*>(value),
                     static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

long long SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }

double SqliteStatement::real(int column) const { return sqlite3_column_double(statement_, column); }

bool sqlite_execute(sqlite3* db, const std::string& sql) {
  return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace lorvik::store
