// One libpq statement with text parameters (never spliced into the SQL), its result owned and
// cleared with the object.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace lorvik::store {

using PgParam = std::optional<std::string>;  // nullopt = NULL

class PgQuery {
 public:
  PgQuery(pg_conn* connection, const std::string& sql, const std::vector<PgParam>& params = {});
  ~PgQuery();
  PgQuery(const PgQuery&) = delete;
  PgQuery& operator=(const PgQuery&) = delete;

  // The statement ran (a command or a query with rows).
  bool ok() const { return ok_; }
  int rows() const;
  std::string text(int row, int column) const;
  long long integer(int row, int column) const;
  double real(int row, int column) const;

 private:
  pg_result* result_ = nullptr;
  bool ok_ = false;
};

// Runs one statement once per parameter list in libpq's pipeline mode (a few round trips for
// many rows); answers[i] is the first value of the first row of run i. false when a run fails
// (the transaction is then aborted).
bool pg_run_pipelined(pg_conn* connection, const std::string& sql,
                      const std::vector<std::vector<PgParam>>& runs, std::vector<std::string>& answers);

// The values as one array parameter in PostgreSQL's array text form ({"a","b",NULL}); every
// element is quoted, so no value can end an element or the array early.
std::string pg_array(const std::vector<PgParam>& values);

// A text parameter; an empty text as NULL with or_null.
inline PgParam param(const std::string& text) { return text; }
inline PgParam param(long long value) { return std::to_string(value); }
PgParam param(double value);
inline PgParam or_null(const std::string& text) { return text.empty() ? PgParam() : PgParam(text); }

}  // namespace lorvik::store
