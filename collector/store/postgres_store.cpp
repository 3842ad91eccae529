#include "store/postgres_store.h"

#include <libpq-fe.h>

#include <algorithm>
#include <set>

#include "store/postgres_query.h"
#include "store/store_schema.h"
#include "store/store_time.h"

namespace lorvik::store {
namespace {

constexpr long long kSchemaLockKey = 0x4c6f72766b5374LL;  // serialises schema work of several programs

const char* const kTime = "'YYYY-MM-DD HH24:MI:SS'";

const std::string kUpsertTask =
    "INSERT INTO tasks (name, task_number, conditions) VALUES ($1::text, $2::integer, $3::text) ON CONFLICT "
    "(name) DO UPDATE SET task_number = excluded.task_number, conditions = excluded.conditions RETURNING id";
// All items of one task in one statement, the columns as arrays: links new for the task are
// inserted (and answered), the known rows get their last search time and counts.
const std::string kUpsertItems =
    "WITH input AS (SELECT * FROM unnest($2::text[], $3::text[], $4::text[], $5::text[], $6::integer[], "
    "$7::timestamp[], $8::timestamp[], $9::text[], $10::double precision[], $11::text[], $12::integer[], "
    "$13::text[], $14::bigint[], $15::bigint[], $16::integer[], $17::text[], $18::integer[]) WITH ORDINALITY "
    "AS "
    "u(link, title, source, site_name, site_category, publish_time, search_time, engine, score, label, "
    "score_words, matched_words, clicks, replies, same_news, repost_file, gather_id, n)), inserted AS "
    "(INSERT "
    "INTO items (task_id, link, title, source, site_name, site_category, publish_time, first_search, "
    "last_search, engine, score, label, score_words, matched_words, clicks, replies, same_news, repost_file, "
    "gather_id, first_run) SELECT $1::bigint, link, title, source, site_name, site_category, publish_time, "
    "search_time, search_time, engine, score, label, score_words, matched_words, clicks, replies, same_news, "
    "repost_file, gather_id, $19::bigint FROM input ORDER BY n ON CONFLICT (task_id, link) DO NOTHING "
    "RETURNING "
    "link), updated AS (UPDATE items i SET last_search = GREATEST(i.last_search, input.search_time), clicks "
    "= "
    "input.clicks, replies = input.replies, same_news = input.same_news, repost_file = CASE WHEN "
    "input.repost_file = '' THEN i.repost_file ELSE input.repost_file END FROM input WHERE i.task_id = "
    "$1::bigint AND i.link = input.link AND input.link NOT IN (SELECT link FROM inserted) RETURNING i.id) "
    "SELECT "
    "link FROM inserted";
const std::string kQueryItems =
    std::string() +
    "SELECT t.name, i.link, i.title, i.source, i.site_name, i.site_category, "
    "to_char(i.publish_time, " +
    kTime +
    "), i.engine, i.score, i.label, i.score_words, i.matched_words, i.clicks, "
    "i.replies, i.same_news, i.repost_file, i.gather_id, to_char(i.first_search, " +
    kTime + "), to_char(i.last_search, " + kTime +
    ") FROM items i JOIN tasks t ON t.id = i.task_id WHERE ($1::text IS NULL OR "
    "t.name = $1::text) AND ($2::timestamp IS NULL OR i.last_search >= "
    "$2::timestamp) AND ($3::timestamp IS NULL OR i.first_search <= $3::timestamp) "
    "AND ($4::timestamp IS NULL OR i.first_search >= $4::timestamp) ORDER BY "
    "t.name, i.first_search, i.link";

}  // namespace

PostgresStore::PostgresStore(StoreSettings settings) : settings_(std::move(settings)) {}

PostgresStore::~PostgresStore() { disconnect(); }

void PostgresStore::disconnect() {
  if (connection_) PQfinish(connection_);
  connection_ = nullptr;
  schemaReady_ = false;
}

bool PostgresStore::fail(const std::string& what) {
  std::string cause = connection_ ? PQerrorMessage(connection_) : "";
  while (!cause.empty() && (cause.back() == '\n' || cause.back() == ' ')) cause.pop_back();
  for (char& c : cause)
    if (c == '\n') c = ' ';
  error_ = cause.empty() ? what : what + ": " + cause;
  // A broken connection is dropped and made anew at the next call; a failed transaction is
  // rolled back so the connection can be used again.
  if (connection_ && PQstatus(connection_) == CONNECTION_OK &&
      PQtransactionStatus(connection_) != PQTRANS_IDLE)
    PQclear(PQexec(connection_, "ROLLBACK"));
  if (connection_ && PQstatus(connection_) != CONNECTION_OK) disconnect();
  return false;
}

// The five settings go to libpq as separate keywords, so no value can add a connection option.
// Empty ones are left out: libpq then takes PGHOST, PGPORT, PGDATABASE, PGUSER, PGPASSWORD or
// the password file.
bool PostgresStore::connect(bool forWriting) {
  error_.clear();
  if (connection_ && PQstatus(connection_) != CONNECTION_OK) disconnect();
  if (!connection_) {
    std::vector<const char*> keys, values;
    auto add = [&](const char* key, const std::string& value) {
      if (value.empty()) return;
      keys.push_back(key);
      values.push_back(value.c_str());
    };
    add("host", settings_.host);
    add("port", settings_.port);
    add("dbname", settings_.database);
    add("user", settings_.user);
    add("password", settings_.password);
    keys.push_back("client_encoding");
    values.push_back("UTF8");
    keys.push_back("connect_timeout");
    values.push_back("10");
    keys.push_back("application_name");
    values.push_back("lorvik");
    keys.push_back(nullptr);
    values.push_back(nullptr);
    connection_ = PQconnectdbParams(keys.data(), values.data(), 0);
    if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
      const bool ok = fail("cannot connect to the PostgreSQL results store");
      disconnect();
      return ok;
    }
  }
  if (!schemaReady_ && !prepare_schema(forWriting)) return false;
  return true;
}

bool PostgresStore::prepare_schema(bool forWriting) {
  PgQuery begin(connection_, "BEGIN");
  if (!begin.ok()) return fail("cannot start a transaction");
  if (forWriting) {
    PgQuery lock(connection_, "SELECT pg_advisory_xact_lock($1::bigint)", {param(kSchemaLockKey)});
    if (!lock.ok()) return fail("cannot lock the schema");
  }
  int version = 0;
  PgQuery exists(connection_, "SELECT to_regclass('schema_version') IS NOT NULL");
  if (!exists.ok()) return fail("cannot read the schema version");
  if (exists.text(0, 0) == "t") {
    PgQuery read(connection_, "SELECT coalesce(max(version), 0) FROM schema_version");
    if (!read.ok()) return fail("cannot read the schema version");
    version = static_cast<int>(read.integer(0, 0));
  }
  const auto& steps = schema_steps(Dialect::Postgresql);
  const int known = static_cast<int>(steps.size());
  if (version > known) {
    PQclear(PQexec(connection_, "ROLLBACK"));
    error_ = newer_schema_message(version, known);
    return false;
  }
  if (version < known) {
    if (!forWriting) {
      PQclear(PQexec(connection_, "ROLLBACK"));
      error_ = "the results store has schema version " + std::to_string(version) +
               "; a collector run brings it to version " + std::to_string(known);
      return false;
    }
    for (std::size_t step = static_cast<std::size_t>(version); step < steps.size(); ++step)
      for (const std::string& sql : steps[step]) {
        PgQuery create(connection_, sql);
        if (!create.ok()) return fail("cannot create the schema");
      }
    PgQuery clear(connection_, "DELETE FROM schema_version");
    PgQuery set(connection_, "INSERT INTO schema_version (version) VALUES ($1::integer)",
                {param(static_cast<long long>(known))});
    if (!clear.ok() || !set.ok()) return fail("cannot write the schema version");
  }
  PgQuery commit(connection_, "COMMIT");
  if (!commit.ok()) return fail("cannot commit the schema");
  schemaReady_ = true;
  return true;
}

bool PostgresStore::begin_run(RunRecord& run) {
  if (run.started.empty()) run.started = now_time();
  if (!connect(true)) return false;
  PgQuery insert(
      connection_,
      "INSERT INTO runs (gather_id, started, pages_fetched, requests_failed, rows_new, exit_state) "
      "VALUES ($1::integer, $2::timestamp, $3::bigint, $4::bigint, $5::bigint, $6::text) RETURNING id",
      {param(static_cast<long long>(run.gatherId)), param(run.started), param(run.pagesFetched),
       param(run.requestsFailed), param(run.rowsNew), param(run.exitState)});
  if (!insert.ok() || insert.rows() != 1) return fail("cannot record the run");
  run.id = insert.integer(0, 0);
  return true;
}

bool PostgresStore::store_items(RunRecord& run, const std::vector<ItemBatch>& batches,
                                std::vector<std::vector<bool>>& isNew) {
  isNew.assign(batches.size(), {});
  for (std::size_t b = 0; b < batches.size(); ++b) isNew[b].assign(batches[b].items.size(), false);
  if (!connect(true)) return false;
  PgQuery begin(connection_, "BEGIN");
  if (!begin.ok()) return fail("cannot start a transaction");

  // Tasks, then items, each in name and link order: concurrent writers lock rows in one order.
  std::vector<std::size_t> taskOrder(batches.size());
  for (std::size_t b = 0; b < batches.size(); ++b) taskOrder[b] = b;
  std::stable_sort(taskOrder.begin(), taskOrder.end(),
                   [&](std::size_t x, std::size_t y) { return batches[x].task.name < batches[y].task.name; });
  std::vector<long long> taskIds(batches.size(), 0);
  for (std::size_t b : taskOrder) {
    const TaskRecord& task = batches[b].task;
    PgQuery upsert(
        connection_, kUpsertTask,
        {param(task.name), param(static_cast<long long>(task.taskNumber)), param(task.conditions)});
    if (!upsert.ok() || upsert.rows() != 1) return fail("cannot store the task");
    taskIds[b] = upsert.integer(0, 0);
  }

  std::vector<std::pair<std::size_t, std::size_t>> order;
  for (std::size_t b : taskOrder)
    for (std::size_t i = 0; i < batches[b].items.size(); ++i) order.emplace_back(b, i);
  std::stable_sort(order.begin(), order.end(), [&](const auto& x, const auto& y) {
    if (batches[x.first].task.name != batches[y.first].task.name)
      return batches[x.first].task.name < batches[y.first].task.name;
    return batches[x.first].items[x.second].link < batches[y.first].items[y.second].link;
  });

  // One statement per task; a link another writer inserts meanwhile is waited for and kept
  // (the first finder stays), and counts as known here.
  long long inserted = 0;
  std::size_t at = 0;
  while (at < order.size()) {
    const std::size_t b = order[at].first;
    std::size_t end = at;
    while (end < order.size() && batches[order[end].first].task.name == batches[b].task.name) ++end;
    std::vector<std::vector<PgParam>> columns(17);
    for (std::size_t n = at; n < end; ++n) {
      const ItemRecord& item = batches[order[n].first].items[order[n].second];
      const PgParam values[] = {param(item.link),
                                param(item.title),
                                param(item.source),
                                param(item.siteName),
                                param(static_cast<long long>(item.siteCategory)),
                                or_null(item.publishTime),
                                param(item.searchTime),
                                param(item.engine),
                                param(item.score),
                                param(item.label),
                                param(static_cast<long long>(item.scoreWords)),
                                param(item.matchedWords),
                                param(item.clicks),
                                param(item.replies),
                                param(static_cast<long long>(item.sameNews)),
                                param(item.repostFile),
                                param(static_cast<long long>(item.gatherId))};
      for (std::size_t c = 0; c < columns.size(); ++c) columns[c].push_back(values[c]);
    }
    std::vector<PgParam> params = {param(taskIds[b])};
    for (const auto& column : columns) params.push_back(pg_array(column));
    params.push_back(param(run.id));
    PgQuery upsert(connection_, kUpsertItems, params);
    if (!upsert.ok()) return fail("cannot store the items");
    std::set<std::string> fresh;
    for (int row = 0; row < upsert.rows(); ++row) fresh.insert(upsert.text(row, 0));
    for (std::size_t n = at; n < end; ++n) {
      const ItemRecord& item = batches[order[n].first].items[order[n].second];
      // A link twice in one call is new once.
      if (fresh.erase(item.link) == 0) continue;
      isNew[order[n].first][order[n].second] = true;
      ++inserted;
    }
    at = end;
  }

  PgQuery counters(
      connection_,
      "UPDATE runs SET rows_new = rows_new + $1::bigint, pages_fetched = $2::bigint, requests_failed "
      "= $3::bigint WHERE id = $4::bigint",
      {param(inserted), param(run.pagesFetched), param(run.requestsFailed), param(run.id)});
  if (!counters.ok()) return fail("cannot update the run");
  PgQuery commit(connection_, "COMMIT");
  if (!commit.ok()) return fail("cannot commit the items");
  run.rowsNew += inserted;
  return true;
}

bool PostgresStore::end_run(const RunRecord& given) {
  RunRecord run = given;
  if (run.ended.empty()) run.ended = now_time();
  if (!connect(true)) return false;
  PgQuery end(
      connection_,
      "UPDATE runs SET ended = $1::timestamp, pages_fetched = $2::bigint, requests_failed = $3::bigint, "
      "rows_new = $4::bigint, exit_state = $5::text WHERE id = $6::bigint",
      {param(run.ended), param(run.pagesFetched), param(run.requestsFailed), param(run.rowsNew),
       param(run.exitState), param(run.id)});
  if (!end.ok()) return fail("cannot record the end of the run");
  return true;
}

bool PostgresStore::query_items(const ItemQuery& query, std::vector<StoredItem>& items) {
  items.clear();
  if (!connect(false)) return false;
  PgQuery select(connection_, kQueryItems,
                 {or_null(query.taskName), or_null(query.seenFrom), or_null(query.seenTo),
                  or_null(query.firstSeenSince)});
  if (!select.ok()) return fail("cannot query the items");
  for (int row = 0; row < select.rows(); ++row) {
    StoredItem s;
    s.taskName = select.text(row, 0);
    ItemRecord& r = s.item;
    r.link = select.text(row, 1);
    r.title = select.text(row, 2);
    r.source = select.text(row, 3);
    r.siteName = select.text(row, 4);
    r.siteCategory = static_cast<int>(select.integer(row, 5));
    r.publishTime = select.text(row, 6);
    r.engine = select.text(row, 7);
    r.score = select.real(row, 8);
    r.label = select.text(row, 9);
    r.scoreWords = static_cast<int>(select.integer(row, 10));
    r.matchedWords = select.text(row, 11);
    r.clicks = select.integer(row, 12);
    r.replies = select.integer(row, 13);
    r.sameNews = static_cast<int>(select.integer(row, 14));
    r.repostFile = select.text(row, 15);
    r.gatherId = static_cast<int>(select.integer(row, 16));
    s.firstSearch = select.text(row, 17);
    s.lastSearch = select.text(row, 18);
    r.searchTime = s.lastSearch;
    items.push_back(std::move(s));
  }
  return true;
}

bool PostgresStore::task_names(std::vector<std::string>& names) {
  names.clear();
  if (!connect(false)) return false;
  PgQuery select(connection_, "SELECT name FROM tasks ORDER BY name");
  if (!select.ok()) return fail("cannot read the tasks");
  for (int row = 0; row < select.rows(); ++row) names.push_back(select.text(row, 0));
  return true;
}

}  // namespace lorvik::store
