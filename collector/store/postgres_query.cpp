#include "store/postgres_query.h"

#include <libpq-fe.h>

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

PgParam param(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return std::string(text);
}

}  // namespace lorvik::store
