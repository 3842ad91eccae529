#include "store/store_schema.h"

namespace lorvik::store {
namespace {

// Times are "YYYY-MM-DD HH:MM:SS" text in SQLite and timestamps in PostgreSQL.
const std::vector<std::vector<std::string>> kSqliteSteps = {{
    "CREATE TABLE schema_version (version INTEGER NOT NULL)",
    "CREATE TABLE tasks (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE, task_number INTEGER NOT NULL "
    "DEFAULT 0, conditions TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE runs (id INTEGER PRIMARY KEY, gather_id INTEGER NOT NULL, started TEXT NOT NULL, ended "
    "TEXT, "
    "pages_fetched INTEGER NOT NULL DEFAULT 0, requests_failed INTEGER NOT NULL DEFAULT 0, rows_new INTEGER "
    "NOT NULL DEFAULT 0, exit_state TEXT NOT NULL DEFAULT 'running')",
    "CREATE TABLE items (id INTEGER PRIMARY KEY, task_id INTEGER NOT NULL REFERENCES tasks(id), link TEXT "
    "NOT "
    "NULL, title TEXT NOT NULL, source TEXT NOT NULL, site_name TEXT NOT NULL, site_category INTEGER NOT "
    "NULL, "
    "publish_time TEXT, first_search TEXT NOT NULL, last_search TEXT NOT NULL, engine TEXT NOT NULL, score "
    "REAL "
    "NOT NULL, label TEXT NOT NULL, score_words INTEGER NOT NULL, matched_words TEXT NOT NULL, clicks "
    "INTEGER NOT "
    "NULL, replies INTEGER NOT NULL, same_news INTEGER NOT NULL, repost_file TEXT NOT NULL, gather_id "
    "INTEGER NOT "
    "NULL, first_run INTEGER REFERENCES runs(id), UNIQUE (task_id, link))",
    "CREATE INDEX items_first_search ON items (first_search)",
    "CREATE INDEX items_last_search ON items (last_search)",
}};

const std::vector<std::vector<std::string>> kPostgresSteps = {{
    "CREATE TABLE schema_version (version integer NOT NULL)",
    "CREATE TABLE tasks (id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, name text NOT NULL UNIQUE, "
    "task_number integer NOT NULL DEFAULT 0, conditions text NOT NULL DEFAULT '')",
    "CREATE TABLE runs (id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, gather_id integer NOT NULL, "
    "started "
    "timestamp NOT NULL, ended timestamp, pages_fetched bigint NOT NULL DEFAULT 0, requests_failed bigint "
    "NOT "
    "NULL DEFAULT 0, rows_new bigint NOT NULL DEFAULT 0, exit_state text NOT NULL DEFAULT 'running')",
    "CREATE TABLE items (id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, task_id bigint NOT NULL "
    "REFERENCES "
    "tasks(id), link text NOT NULL, title text NOT NULL, source text NOT NULL, site_name text NOT NULL, "
    "site_category integer NOT NULL, publish_time timestamp, first_search timestamp NOT NULL, last_search "
    "timestamp NOT NULL, engine text NOT NULL, score double precision NOT NULL, label text NOT NULL, "
    "score_words "
    "integer NOT NULL, matched_words text NOT NULL, clicks bigint NOT NULL, replies bigint NOT NULL, "
    "same_news "
    "integer NOT NULL, repost_file text NOT NULL, gather_id integer NOT NULL, first_run bigint REFERENCES "
    "runs(id), UNIQUE (task_id, link))",
    "CREATE INDEX items_first_search ON items (first_search)",
    "CREATE INDEX items_last_search ON items (last_search)",
}};

}  // namespace

const std::vector<std::vector<std::string>>& schema_steps(Dialect dialect) {
  return dialect == Dialect::Sqlite ? kSqliteSteps : kPostgresSteps;
}

std::string newer_schema_message(int found, int known) {
  return "the results store has schema version " + std::to_string(found) + ", newer than version " +
         std::to_string(known) + " this program knows; it is left unchanged (use a newer program)";
}

}  // namespace lorvik::store
