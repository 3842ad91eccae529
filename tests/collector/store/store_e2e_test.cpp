// The real collector program with its results store: runs in temporary program folders against
// demo engines on free ports of 127.0.0.1, with the store in SQLite and on a private PostgreSQL
// server; what the store holds is compared with what the reports and the console said.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <regex>
#include <map>
#include <set>
#include <thread>

#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "run_capture.h"
#include "store_backends.h"

namespace lorvik::store {
namespace {

namespace fs = std::filesystem;
namespace e2e = collector::e2e;
using test::CapturedRun;
using test::run_and_capture;
using test::TempProgramFolder;

constexpr int kRunTimeoutSeconds = 120;

std::unique_ptr<demo::DemoEngine> start_demo(std::uint64_t seed, int perPage, int port = 0, int delayMs = 0) {
  demo::DemoEngineOptions options;
  options.port = port;
  options.seed = seed;
  options.pages = 1;
  options.itemsPerPage = perPage;
  options.delayMs = delayMs;
  auto engine = std::make_unique<demo::DemoEngine>(options);
  EXPECT_TRUE(engine->start()) << engine->error();
  return engine;
}

// The e2e configuration with the db keys (they stand before max_searchtask_num) and a GatherID.
void write_config(const TempProgramFolder& folder, const StoreSettings& store, int gatherId) {
  e2e::write_config(folder, e2e::Settings{});
  std::string xml = folder.read("serverconfig.xml");
  std::string type = "sqlite";
  if (store.kind == StoreKind::Postgresql) type = "postgresql";
  if (store.kind == StoreKind::None) type = "none";
  const std::string keys = "<dbservertype>" + type + "</dbservertype><dbservername>" + store.host +
                           "</dbservername><dbname>" + store.database + "</dbname><dbuser>" + store.user +
                           "</dbuser><dbpwd>" + store.password + "</dbpwd>";
  const std::string marker = "<!-- e2e -->";
  xml.replace(xml.find(marker), marker.size(), marker + keys);
  const std::string gather = "<GatherID>1</GatherID>";
  xml.replace(xml.find(gather), gather.size(), "<GatherID>" + std::to_string(gatherId) + "</GatherID>");
  folder.write("serverconfig.xml", xml);
}

CapturedRun run_collector(const TempProgramFolder& folder) {
  return run_and_capture({LORVIK_COLLECTOR_PROGRAM}, folder.path(), kRunTimeoutSeconds);
}

// The link → label of a task's report rows.
std::map<std::string, std::string> report_labels(const TempProgramFolder& folder, const std::string& task) {
  std::map<std::string, std::string> labels;
  for (const e2e::ReportRow& row : e2e::report_rows(folder, task)) labels[row.link] = row.label;
  return labels;
}

std::vector<StoredItem> stored_items(const StoreSettings& settings, const std::string& task = "") {
  std::string error;
  auto store = make_results_store(settings, error);
  std::vector<StoredItem> items;
  ItemQuery query;
  query.taskName = task;
  EXPECT_TRUE(store && store->query_items(query, items)) << (store ? store->error() : error);
  return items;
}

std::map<std::string, std::string> stored_labels(const StoreSettings& settings, const std::string& task) {
  std::map<std::string, std::string> labels;
  for (const StoredItem& s : stored_items(settings, task)) labels[s.item.link] = s.item.label;
  return labels;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Items in the store now, read without creating or locking anything (0 while there is none).
long long stored_count(const StoreSettings& settings) {
  if (settings.kind == StoreKind::Postgresql) {
    const std::string count = query_raw(settings, "SELECT count(*) FROM items");
    return count.empty() ? 0 : std::stoll(count);
  }
  if (!fs::exists(settings.sqliteFile)) return 0;
  sqlite3* db = nullptr;
  long long count = 0;
  if (sqlite3_open_v2(settings.sqliteFile.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM items", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      count = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return count;
}

const std::vector<std::string> kTasks = {"环保任务", "教育任务", "医疗任务"};
const std::vector<std::string> kWords = {"环保", "教育", "医疗"};

void write_tasks(const TempProgramFolder& folder, std::size_t count) {
  std::vector<e2e::TaskRecord> tasks;
  for (std::size_t t = 0; t < count; ++t)
    tasks.push_back(e2e::task(static_cast<int>(t) + 2, kTasks[t], kWords[t]));
  e2e::write_tasks(folder, tasks);
}

class StoreE2E : public StoreBackendTest {
 protected:
  // The SQLite store is the one of the collector's program folder.
  void SetUp() override {
    StoreBackendTest::SetUp();
    if (GetParam() == Backend::Sqlite) settings_ = store_settings("sqlite", "", "", "", "", program.path());
  }

  TempProgramFolder program{true};
};

// A run leaves its report rows in the store; a second run over the same engine finds nothing new;
// an item the engine adds for a third run is the only new one.
TEST_P(StoreE2E, TheStoreRemembersWhatEarlierRunsFound) {
  auto engine = start_demo(11, 8);
  const int port = engine->port();
  e2e::write_engines(program, {{9, port}});
  write_tasks(program, 2);
  write_config(program, settings(), 1);

  CapturedRun first = run_collector(program);
  ASSERT_FALSE(first.timedOut) << first.output;
  ASSERT_EQ(first.exitCode, 0) << first.output;
  const auto announcedFirst = e2e::announced_rows(first.output);
  std::map<std::string, std::map<std::string, std::string>> firstReports;
  for (std::size_t t = 0; t < 2; ++t) {
    SCOPED_TRACE(kTasks[t]);
    firstReports[kTasks[t]] = report_labels(program, kTasks[t]);
    ASSERT_FALSE(firstReports[kTasks[t]].empty());
    EXPECT_EQ(stored_labels(settings(), kTasks[t]), firstReports[kTasks[t]]);
    EXPECT_EQ(announcedFirst.at(kTasks[t]).added, static_cast<int>(firstReports[kTasks[t]].size()));
  }

  CapturedRun second = run_collector(program);
  ASSERT_EQ(second.exitCode, 0) << second.output;
  EXPECT_TRUE(contains(second.output, "新增：0篇")) << second.output;
  EXPECT_FALSE(std::regex_search(second.output, std::regex("新增：[1-9]"))) << second.output;
  for (std::size_t t = 0; t < 2; ++t) {
    SCOPED_TRACE(kTasks[t]);
    // The day's report still holds every row of the run; the store holds each item once.
    EXPECT_EQ(report_labels(program, kTasks[t]), firstReports[kTasks[t]]);
    EXPECT_EQ(stored_labels(settings(), kTasks[t]), firstReports[kTasks[t]]);
    EXPECT_EQ(e2e::announced_rows(second.output).at(kTasks[t]).stored,
              static_cast<int>(firstReports[kTasks[t]].size()));
  }
  for (const StoredItem& s : stored_items(settings())) {
    SCOPED_TRACE(s.item.link);
    EXPECT_GE(s.lastSearch, s.firstSearch);
    EXPECT_EQ(s.item.gatherId, 1);
    // The label follows the stored score; an unscored item (no dictionary word) is 正面.
    const std::string label = s.item.score <= -0.7 ? "负面" : s.item.score >= 0.0 ? "正面" : "中性";
    EXPECT_EQ(s.item.label, label);
    if (s.item.scoreWords == 0) EXPECT_EQ(s.item.score, 0.0);
    EXPECT_FALSE(s.item.publishTime.empty());
    EXPECT_FALSE(s.item.matchedWords.empty());
  }

  // The same engine, now with one more item per result page.
  engine.reset();
  engine = start_demo(11, 9, port);
  CapturedRun third = run_collector(program);
  ASSERT_EQ(third.exitCode, 0) << third.output;
  const auto announcedThird = e2e::announced_rows(third.output);
  for (std::size_t t = 0; t < 2; ++t) {
    SCOPED_TRACE(kTasks[t]);
    const auto report = report_labels(program, kTasks[t]);
    std::vector<std::string> fresh;
    for (const auto& [link, label] : report)
      if (!firstReports[kTasks[t]].count(link)) fresh.push_back(link);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(announcedThird.at(kTasks[t]).added, 1);
    EXPECT_EQ(stored_labels(settings(), kTasks[t]), report);
    ItemQuery query;
    for (const StoredItem& s : stored_items(settings(), kTasks[t]))
      if (s.item.link == fresh[0]) EXPECT_EQ(s.firstSearch, s.lastSearch);
  }
  EXPECT_EQ(query_raw(settings(), "SELECT count(*) FROM runs WHERE exit_state = 'finished'"), "3");
}

// The store fails while the collector runs: the run ends with its reports, says why and exits
// non-zero; a run after the fault has gone fills in the missed rows.
TEST_P(StoreE2E, AStoreFailingMidRunLosesNoRow) {
  auto engine = start_demo(12, 8, 0, 25);
  e2e::write_engines(program, {{9, engine->port()}});
  write_tasks(program, 3);
  write_config(program, settings(), 1);

  const bool sqlite = GetParam() == Backend::Sqlite;
  const fs::path file = settings().sqliteFile;
  const fs::path away = file.string() + ".away";
  auto fault = [&] {
    if (!sqlite) return shared_pg_server().stop();
    if (::geteuid() != 0) return ::chmod(file.c_str(), 0444) == 0;
    // Root writes read-only files anyway: the file is moved away and a folder takes its name.
    std::error_code failed;
    fs::rename(file, away, failed);
    return !failed && fs::create_directory(file, failed);
  };
  auto repair = [&] {
    if (!sqlite) return shared_pg_server().start();
    if (::geteuid() != 0) return ::chmod(file.c_str(), 0644) == 0;
    std::error_code failed;
    fs::remove(file, failed);
    fs::rename(away, file, failed);
    return !failed;
  };

  std::future<CapturedRun> running = std::async(std::launch::async, [&] { return run_collector(program); });
  bool faulted = false;
  while (running.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    if (!faulted && stored_count(settings()) > 0) {
      ASSERT_TRUE(faulted = fault());
    }
  }
  CapturedRun broken = running.get();
  ASSERT_TRUE(faulted) << "the run ended before the store was broken\n" << broken.output;
  ASSERT_TRUE(repair()) << shared_pg_server().error();
  ASSERT_FALSE(broken.timedOut) << broken.output;
  EXPECT_NE(broken.exitCode, 0) << broken.output;
  EXPECT_TRUE(contains(broken.output, "结果库写入失败")) << broken.output;
  EXPECT_TRUE(contains(broken.output, "条记录没有写入结果库")) << broken.output;
  EXPECT_TRUE(contains(e2e::run_log(program), "结果库写入失败"));
  std::size_t reported = 0;
  for (std::size_t t = 0; t < 3; ++t) reported += report_labels(program, kTasks[t]).size();
  EXPECT_LT(stored_count(settings()), static_cast<long long>(reported));

  CapturedRun again = run_collector(program);
  ASSERT_EQ(again.exitCode, 0) << again.output;
  EXPECT_FALSE(contains(again.output, "结果库写入失败")) << again.output;
  for (std::size_t t = 0; t < 3; ++t) {
    SCOPED_TRACE(kTasks[t]);
    const auto report = report_labels(program, kTasks[t]);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(stored_labels(settings(), kTasks[t]), report);
  }
}

// A store made by a newer program: the collector leaves it alone, reports as always, says why
// and exits non-zero.
TEST_P(StoreE2E, ANewerSchemaIsLeftAloneAndTheRunReportsAsAlways) {
  {
    std::string error;
    auto store = make_results_store(settings(), error);
    ASSERT_TRUE(store) << error;
    RunRecord run;
    ASSERT_TRUE(store->begin_run(run)) << store->error();
  }
  ASSERT_TRUE(execute_raw(settings(), "UPDATE schema_version SET version = 99"));
  auto engine = start_demo(14, 6);
  e2e::write_engines(program, {{9, engine->port()}});
  write_tasks(program, 1);
  write_config(program, settings(), 1);

  CapturedRun result = run_collector(program);
  ASSERT_FALSE(result.timedOut);
  EXPECT_NE(result.exitCode, 0) << result.output;
  EXPECT_TRUE(contains(result.output, "schema version 99")) << result.output;
  EXPECT_TRUE(contains(result.output, "条记录没有写入结果库")) << result.output;
  EXPECT_FALSE(report_labels(program, kTasks[0]).empty());
  EXPECT_EQ(query_raw(settings(), "SELECT version FROM schema_version"), "99");
  EXPECT_EQ(query_raw(settings(), "SELECT count(*) FROM items"), "0");
  EXPECT_EQ(query_raw(settings(), "SELECT count(*) FROM runs"), "1");
}

// The run's record: pages fetched as the log counts them, and the requests that brought nothing
// once the engine has gone away.
TEST_P(StoreE2E, TheRunRecordCountsPagesAndFailedRequests) {
  demo::DemoEngineOptions options;
  options.port = 0;
  options.seed = 13;
  options.pages = 1;
  options.itemsPerPage = 6;
  options.maxRequests = 4;
  demo::DemoEngine engine(options);
  ASSERT_TRUE(engine.start()) << engine.error();
  e2e::write_engines(program, {{9, engine.port()}});
  write_tasks(program, 3);
  write_config(program, settings(), 4);

  CapturedRun result = run_collector(program);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const long pages = e2e::logged_page_total(e2e::run_log(program));
  ASSERT_GT(pages, 4);
  EXPECT_EQ(query_raw(settings(), "SELECT pages_fetched FROM runs"), std::to_string(pages));
  const std::string failed = query_raw(settings(), "SELECT requests_failed FROM runs");
  ASSERT_FALSE(failed.empty());
  EXPECT_GT(std::stol(failed), 0);
  EXPECT_LE(std::stol(failed), pages - 4);
  EXPECT_EQ(query_raw(settings(), "SELECT exit_state FROM runs"), "finished");
  EXPECT_EQ(query_raw(settings(), "SELECT gather_id FROM runs"), "4");
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreE2E, ::testing::Values(Backend::Sqlite, Backend::Postgresql),
                         backend_name);

class TeamStoreE2E : public StoreBackendTest {};

// Two collectors with their own GatherIDs write to one server at once against one demo engine;
// their task lists share one task, so part of what they find is the same.
TEST_P(TeamStoreE2E, TwoCollectorsAtOnceStoreEveryItemOnceWithItsFirstFinder) {
  auto engine = start_demo(21, 8, 0, 5);
  TempProgramFolder one(true), two(true);
  e2e::write_engines(one, {{9, engine->port()}});
  e2e::write_engines(two, {{9, engine->port()}});
  e2e::write_tasks(one, {e2e::task(2, kTasks[0], kWords[0]), e2e::task(3, kTasks[1], kWords[1])});
  e2e::write_tasks(two, {e2e::task(3, kTasks[1], kWords[1]), e2e::task(4, kTasks[2], kWords[2])});
  write_config(one, settings(), 101);
  write_config(two, settings(), 102);

  auto firstRun = std::async(std::launch::async, [&] { return run_collector(one); });
  auto secondRun = std::async(std::launch::async, [&] { return run_collector(two); });
  const CapturedRun a = firstRun.get();
  const CapturedRun b = secondRun.get();
  ASSERT_EQ(a.exitCode, 0) << a.output;
  ASSERT_EQ(b.exitCode, 0) << b.output;
  const auto announcedA = e2e::announced_rows(a.output);
  const auto announcedB = e2e::announced_rows(b.output);

  int storedByOne = 0, storedByTwo = 0;
  for (const std::string& task : kTasks) {
    SCOPED_TRACE(task);
    const auto reportA = report_labels(one, task);
    const auto reportB = report_labels(two, task);
    std::map<std::string, std::string> all = reportA;
    all.insert(reportB.begin(), reportB.end());
    ASSERT_FALSE(all.empty());
    if (task == kTasks[1]) {
      ASSERT_EQ(reportA, reportB) << "both collectors report the shared task alike";
    }

    const std::vector<StoredItem> items = stored_items(settings(), task);
    std::map<std::string, int> finder;
    for (const StoredItem& s : items)
      EXPECT_TRUE(finder.emplace(s.item.link, s.item.gatherId).second) << "twice: " << s.item.link;
    EXPECT_EQ(finder.size(), all.size());
    int byOne = 0, byTwo = 0;
    for (const auto& [link, label] : all) {
      ASSERT_EQ(finder.count(link), 1u) << link;
      const bool inA = reportA.count(link) != 0, inB = reportB.count(link) != 0;
      if (inA && !inB) EXPECT_EQ(finder[link], 101) << link;
      if (inB && !inA) EXPECT_EQ(finder[link], 102) << link;
      byOne += finder[link] == 101;
      byTwo += finder[link] == 102;
    }
    // What each collector announced as new is exactly what it stored first.
    EXPECT_EQ(announcedA.count(task) ? announcedA.at(task).added : 0, byOne);
    EXPECT_EQ(announcedB.count(task) ? announcedB.at(task).added : 0, byTwo);
    storedByOne += byOne;
    storedByTwo += byTwo;
  }
  // The runs' counters agree with the rows.
  EXPECT_EQ(query_raw(settings(), "SELECT rows_new FROM runs WHERE gather_id = 101"),
            std::to_string(storedByOne));
  EXPECT_EQ(query_raw(settings(), "SELECT rows_new FROM runs WHERE gather_id = 102"),
            std::to_string(storedByTwo));
  EXPECT_EQ(query_raw(settings(), "SELECT count(*) FROM runs WHERE exit_state = 'finished'"), "2");
}

INSTANTIATE_TEST_SUITE_P(Backends, TeamStoreE2E, ::testing::Values(Backend::Postgresql), backend_name);

}  // namespace
}  // namespace lorvik::store
