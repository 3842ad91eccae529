#include "store/sqlite_store.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <numeric>

#include "store/store_schema.h"
#include "store/store_time.h"

namespace lorvik::store {
namespace {

constexpr int kBusyTimeoutMs = 10000;  // another collector or an export holding the write lock

const char* const kUpsertTask =
    "INSERT INTO tasks (name, task_number, conditions) VALUES (?1, ?2, ?3) ON CONFLICT (name) DO UPDATE SET "
    "task_number = excluded.task_number, conditions = excluded.conditions RETURNING id";
const char* const kInsertItem =
    "INSERT INTO items (task_id, link, title, source, site_name, site_category, publish_time, first_search, "
    "last_search, engine, score, label, score_words, matched_words, clicks, replies, same_news, repost_file, "
    "gather_id, first_run) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, "
    "?16, "
    "?17, ?18, ?19) ON CONFLICT (task_id, link) DO NOTHING";
const char* const kUpdateItem =
    "UPDATE items SET last_search = max(last_search, ?3), clicks = ?4, replies = ?5, same_news = ?6, "
    "repost_file = CASE WHEN ?7 = '' THEN repost_file ELSE ?7 END WHERE task_id = ?1 AND link = ?2";
const char* const kUpdateRunCounters =
    "UPDATE runs SET rows_new = rows_new + ?1, pages_fetched = ?2, requests_failed = ?3 WHERE id = ?4";
const char* const kBeginImmediate = "BEGIN IMMEDIATE";
const char* const kCommit = "COMMIT";
const char* const kQueryItems =
    "SELECT t.name, i.link, i.title, i.source, i.site_name, i.site_category, i.publish_time, i.engine, "
    "i.score, "
    "i.label, i.score_words, i.matched_words, i.clicks, i.replies, i.same_news, i.repost_file, i.gather_id, "
    "i.first_search, i.last_search FROM items i JOIN tasks t ON t.id = i.task_id WHERE (?1 IS NULL OR t.name "
    "= "
    "?1) AND (?2 IS NULL OR i.last_search >= ?2) AND (?3 IS NULL OR i.first_search <= ?3) AND (?4 IS NULL OR "
    "i.first_search >= ?4) ORDER BY t.name, i.first_search, i.link";

// Indexes of the batches' items ordered by task and link, so concurrent writers take row locks
// in one order.
std::vector<std::pair<std::size_t, std::size_t>> write_order(const std::vector<ItemBatch>& batches) {
  std::vector<std::pair<std::size_t, std::size_t>> order;
  for (std::size_t b = 0; b < batches.size(); ++b)
    for (std::size_t i = 0; i < batches[b].items.size(); ++i) order.emplace_back(b, i);
  std::stable_sort(order.begin(), order.end(), [&](const auto& x, const auto& y) {
    const std::string& tx = batches[x.first].task.name;
    const std::string& ty = batches[y.first].task.name;
    if (tx != ty) return tx < ty;
    return batches[x.first].items[x.second].link < batches[y.first].items[y.second].link;
  });
  return order;
}

}  // namespace

SqliteStore::SqliteStore(std::string file) : file_(std::move(file)) {}

SqliteStore::~SqliteStore() { close(); }

bool SqliteStore::fail(const std::string& what) {
  error_ = what + " (" + file_ + ")";
  if (db_) {
    error_ = what + ": " + sqlite3_errmsg(db_) + " (" + file_ + ")";
    sqlite_execute(db_, "ROLLBACK");
  }
  close();
  return false;
}

void SqliteStore::close() {
  statements_.clear();  // finalized before their connection closes
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  writable_ = false;
}

SqliteStatement& SqliteStore::statement(const char* sql) {
  std::unique_ptr<SqliteStatement>& kept = statements_[sql];
  if (!kept || !kept->ok())
    kept = std::make_unique<SqliteStatement>(db_, sql);
  else
    kept->reset();
  return *kept;
}

bool SqliteStore::execute(const char* sql) {
  SqliteStatement& s = statement(sql);
  const bool done = s.ok() && s.step() == SQLITE_DONE;
  s.reset();  // ends the statement, so a finished COMMIT holds no read of the file open
  return done;
}

bool SqliteStore::same_writable_file() const {
  struct stat now {};
  return ::stat(file_.c_str(), &now) == 0 && S_ISREG(now.st_mode) && now.st_dev == device_ &&
         now.st_ino == inode_ && ::access(file_.c_str(), W_OK) == 0;
}

bool SqliteStore::open(bool forWriting) {
  error_.clear();
  if (db_ && writable_ && same_writable_file()) return true;
  close();
  int flags = SQLITE_OPEN_READONLY;
  if (forWriting) {
    std::error_code ignored;
    const std::filesystem::path folder = std::filesystem::path(file_).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ignored);
    flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  } else if (!std::filesystem::exists(file_)) {
    error_ = "no results store at " + file_;
    return false;
  }
  // A store and its connection are used by one thread at a time, so the library's lock around
  // every call (its default, for connections shared between threads) is left out.
  flags |= SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK)
    return fail("cannot open the results store");
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  if (forWriting) {
    if (!sqlite_execute(db_, "PRAGMA journal_mode=WAL"))
      return fail("cannot switch the results store to WAL");
    sqlite_execute(db_, "PRAGMA synchronous=NORMAL");
    sqlite_execute(db_, "PRAGMA foreign_keys=ON");
    if (!prepare_schema()) return false;
    struct stat opened {};
    if (::stat(file_.c_str(), &opened) != 0) return fail("cannot find the results store");
    device_ = opened.st_dev;
    inode_ = opened.st_ino;
    writable_ = true;
    return true;
  }
  int version = 0;
  if (!schema_version(version)) return fail("cannot read the schema version");
  if (version > kSchemaVersion) {
    error_ = newer_schema_message(version, kSchemaVersion);
    close();
    return false;
  }
  if (version < kSchemaVersion) {
    error_ = "the results store " + file_ + " has schema version " + std::to_string(version) +
             "; a collector run brings it to version " + std::to_string(kSchemaVersion);
    close();
    return false;
  }
  return true;
}

bool SqliteStore::schema_version(int& version) {
  version = 0;
  SqliteStatement table(
      db_, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'schema_version'");
  if (!table.ok() || table.step() != SQLITE_ROW) return false;
  if (table.integer(0) == 0) return true;
  SqliteStatement read(db_, "SELECT max(version) FROM schema_version");
  if (!read.ok() || read.step() != SQLITE_ROW) return false;
  version = static_cast<int>(read.integer(0));
  return true;
}

// Creates or upgrades the schema under the write lock, so two programs starting at once do it
// once; a newer schema is refused before anything is written.
bool SqliteStore::prepare_schema() {
  if (!sqlite_execute(db_, "BEGIN IMMEDIATE")) return fail("cannot lock the results store");
  int version = 0;
  if (!schema_version(version)) return fail("cannot read the schema version");
  const auto& steps = schema_steps(Dialect::Sqlite);
  static_assert(kSchemaVersion >= 1);
  if (version > static_cast<int>(steps.size())) {
    sqlite_execute(db_, "ROLLBACK");
    error_ = newer_schema_message(version, static_cast<int>(steps.size()));
    close();
    return false;
  }
  if (version == static_cast<int>(steps.size()))
    return sqlite_execute(db_, "COMMIT") || fail("cannot commit");
  for (std::size_t step = static_cast<std::size_t>(version); step < steps.size(); ++step)
    for (const std::string& sql : steps[step])
      if (!sqlite_execute(db_, sql)) return fail("cannot create the schema");
  if (!sqlite_execute(db_, "DELETE FROM schema_version")) return fail("cannot write the schema version");
  SqliteStatement set(db_, "INSERT INTO schema_version (version) VALUES (?1)");
  set.bind(1, static_cast<long long>(steps.size()));
  if (set.step() != SQLITE_DONE) return fail("cannot write the schema version");
  if (!sqlite_execute(db_, "COMMIT")) return fail("cannot commit the schema");
  return true;
}

bool SqliteStore::begin_run(RunRecord& run) {
  if (run.started.empty()) run.started = now_time();
  if (!open(true)) return false;
  SqliteStatement insert(db_,
                         "INSERT INTO runs (gather_id, started, pages_fetched, requests_failed, rows_new, "
                         "exit_state) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  insert.bind(1, static_cast<long long>(run.gatherId));
  insert.bind(2, run.started);
  insert.bind(3, run.pagesFetched);
  insert.bind(4, run.requestsFailed);
  insert.bind(5, run.rowsNew);
  insert.bind(6, run.exitState);
  if (insert.step() != SQLITE_DONE) return fail("cannot record the run");
  run.id = sqlite3_last_insert_rowid(db_);
  return true;
}

bool SqliteStore::store_items(RunRecord& run, const std::vector<ItemBatch>& batches,
                              std::vector<std::vector<bool>>& isNew) {
  isNew.assign(batches.size(), {});
  for (std::size_t b = 0; b < batches.size(); ++b) isNew[b].assign(batches[b].items.size(), false);
  if (!open(true)) return false;
  if (!execute(kBeginImmediate)) return fail("cannot lock the results store");

  std::vector<long long> taskIds(batches.size(), 0);
  SqliteStatement& task = statement(kUpsertTask);
  for (std::size_t b = 0; b < batches.size(); ++b) {
    task.bind(1, batches[b].task.name);
    task.bind(2, static_cast<long long>(batches[b].task.taskNumber));
    task.bind(3, batches[b].task.conditions);
    if (task.step() != SQLITE_ROW) return fail("cannot store the task");
    taskIds[b] = task.integer(0);
    task.reset();
  }

  SqliteStatement& insert = statement(kInsertItem);
  SqliteStatement& update = statement(kUpdateItem);
  if (!insert.ok() || !update.ok()) return fail("cannot prepare the item statements");
  long long inserted = 0;
  for (const auto& [b, i] : write_order(batches)) {
    const ItemRecord& item = batches[b].items[i];
    insert.bind(1, taskIds[b]);
    insert.bind_unowned(2, item.link);
    insert.bind_unowned(3, item.title);
    insert.bind_unowned(4, item.source);
    insert.bind_unowned(5, item.siteName);
    insert.bind(6, static_cast<long long>(item.siteCategory));
    insert.bind_unowned_or_null(7, item.publishTime);
    insert.bind_unowned(8, item.searchTime);
    insert.bind_unowned(9, item.engine);
    insert.bind(10, item.score);
    insert.bind_unowned(11, item.label);
    insert.bind(12, static_cast<long long>(item.scoreWords));
    insert.bind_unowned(13, item.matchedWords);
    insert.bind(14, item.clicks);
    insert.bind(15, item.replies);
    insert.bind(16, static_cast<long long>(item.sameNews));
    insert.bind_unowned(17, item.repostFile);
    insert.bind(18, static_cast<long long>(item.gatherId));
    insert.bind(19, run.id);
    if (insert.step() != SQLITE_DONE) return fail("cannot store an item");
    insert.reset();
    if (sqlite3_changes(db_) == 1) {
      isNew[b][i] = true;
      ++inserted;
      continue;
    }
    update.bind(1, taskIds[b]);
    update.bind_unowned(2, item.link);
    update.bind_unowned(3, item.searchTime);
    update.bind(4, item.clicks);
    update.bind(5, item.replies);
    update.bind(6, static_cast<long long>(item.sameNews));
    update.bind_unowned(7, item.repostFile);
    if (update.step() != SQLITE_DONE) return fail("cannot update an item");
    update.reset();
  }

  SqliteStatement& counters = statement(kUpdateRunCounters);
  counters.bind(1, inserted);
  counters.bind(2, run.pagesFetched);
  counters.bind(3, run.requestsFailed);
  counters.bind(4, run.id);
  if (counters.step() != SQLITE_DONE) return fail("cannot update the run");
  counters.reset();
  if (!execute(kCommit)) return fail("cannot commit the items");
  run.rowsNew += inserted;
  return true;
}

bool SqliteStore::end_run(const RunRecord& given) {
  RunRecord run = given;
  if (run.ended.empty()) run.ended = now_time();
  if (!open(true)) return false;
  SqliteStatement end(db_,
                      "UPDATE runs SET ended = ?1, pages_fetched = ?2, requests_failed = ?3, rows_new = ?4, "
                      "exit_state = ?5 WHERE id = ?6");
  end.bind(1, run.ended);
  end.bind(2, run.pagesFetched);
  end.bind(3, run.requestsFailed);
  end.bind(4, run.rowsNew);
  end.bind(5, run.exitState);
  end.bind(6, run.id);
  if (end.step() != SQLITE_DONE) return fail("cannot record the end of the run");
  return true;
}

bool SqliteStore::query_items(const ItemQuery& query, std::vector<StoredItem>& items) {
  items.clear();
  if (!open(false)) return false;
  SqliteStatement select(db_, kQueryItems);
  if (!select.ok()) return fail("cannot query the items");
  select.bind_text_or_null(1, query.taskName);
  select.bind_text_or_null(2, query.seenFrom);
  select.bind_text_or_null(3, query.seenTo);
  select.bind_text_or_null(4, query.firstSeenSince);
  int rc;
  while ((rc = select.step()) == SQLITE_ROW) {
    StoredItem s;
    s.taskName = select.text(0);
    ItemRecord& r = s.item;
    r.link = select.text(1);
    r.title = select.text(2);
    r.source = select.text(3);
    r.siteName = select.text(4);
    r.siteCategory = static_cast<int>(select.integer(5));
    r.publishTime = select.text(6);
    r.engine = select.text(7);
    r.score = select.real(8);
    r.label = select.text(9);
    r.scoreWords = static_cast<int>(select.integer(10));
    r.matchedWords = select.text(11);
    r.clicks = select.integer(12);
    r.replies = select.integer(13);
    r.sameNews = static_cast<int>(select.integer(14));
    r.repostFile = select.text(15);
    r.gatherId = static_cast<int>(select.integer(16));
    s.firstSearch = select.text(17);
    s.lastSearch = select.text(18);
    r.searchTime = s.lastSearch;
    items.push_back(std::move(s));
  }
  if (rc != SQLITE_DONE) return fail("cannot read the items");
  close();
  return true;
}

bool SqliteStore::task_names(std::vector<std::string>& names) {
  names.clear();
  if (!open(false)) return false;
  SqliteStatement select(db_, "SELECT name FROM tasks ORDER BY name");
  int rc;
  while ((rc = select.step()) == SQLITE_ROW) names.push_back(select.text(0));
  if (rc != SQLITE_DONE) return fail("cannot read the tasks");
  close();
  return true;
}

}  // namespace lorvik::store
