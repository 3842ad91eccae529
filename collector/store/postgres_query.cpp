#include "store/postgres_query.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace lorvik::store {

PgQuery::PgQuery(pg_conn* connection, const std::string& sql, const std::vector<PgParam>& params) {
  std::vector<const char*> values;
  values.reserve(params.size());
  for (const PgParam& p : params) values.push_back(p ? p->c_str() : nullptr);
  result_ = PQexecParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                         nullptr, nullptr, 0);
  const ExecStatusType status = PQresultStatus(result_);
  ok_ = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

PgQuery::~PgQuery() { PQclear(result_); }

int PgQuery::rows() const { return ok_ ? PQntuples(result_) : 0; }

std::string PgQuery::text(int row, int column) const {
  if (PQgetisnull(result_, row, column)) return {};
  return std::string(PQgetvalue(result_, row, column),
                     static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

long long PgQuery::integer(int row, int column) const {
  return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10);
}

double PgQuery::real(int row, int column) const {
  return std::strtod(PQgetvalue(result_, row, column), nullptr);
}

namespace {

// Statements in flight at once: their answers fit the socket buffers, so sending never waits
// for a server that waits for us to read.
constexpr std::size_t kPipelineChunk = 256;

// Reads the results of one sent statement up to its terminating null result.
bool read_one(pg_conn* connection, std::string& answer) {
  bool ok = false;
  while (PGresult* result = PQgetResult(connection)) {
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
      ok = true;
      if (PQntuples(result) > 0 && PQnfields(result) > 0) answer = PQgetvalue(result, 0, 0);
    }
    PQclear(result);
  }
  return ok;
}

}  // namespace

bool pg_run_pipelined(pg_conn* connection, const std::string& sql,
                      const std::vector<std::vector<PgParam>>& runs, std::vector<std::string>& answers) {
  answers.assign(runs.size(), std::string());
  if (PQenterPipelineMode(connection) != 1) return false;
  bool ok = true;
  for (std::size_t from = 0; from < runs.size() && ok; from += kPipelineChunk) {
    const std::size_t to = std::min(runs.size(), from + kPipelineChunk);
    std::size_t sent = from;
    for (; sent < to; ++sent) {
      std::vector<const char*> values;
      for (const PgParam& p : runs[sent]) values.push_back(p ? p->c_str() : nullptr);
      if (PQsendQueryParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                            nullptr, nullptr, 0) != 1)
        break;
    }
    ok = sent == to;
    if (PQpipelineSync(connection) != 1) {
      ok = false;
      break;
    }
    for (std::size_t i = from; i < sent; ++i) ok = read_one(connection, answers[i]) && ok;
    // The sync's own result closes the chunk.
    while (PGresult* result = PQgetResult(connection)) {
      const bool sync = PQresultStatus(result) == PGRES_PIPELINE_SYNC;
      PQclear(result);
      if (sync) break;
    }
  }
  PQexitPipelineMode(connection);
  return ok;
}

std::string pg_array(const std::vector<PgParam>& values) {
  std::string out = "{";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    if (!values[i]) {
      out += "NULL";
      continue;
    }
    out += '"';
    for (char c : *values[i]) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
    out += '"';
  }
  out += '}';
  return out;
}

PgParam param(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return std::string(text);
}

}  // namespace lorvik::store
