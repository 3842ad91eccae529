// The real collector under faults: a second start on the same day, task names that clean alike,
// a second collector in the same folder, and input files that cannot be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "run_capture.h"

namespace {

namespace fs = std::filesystem;
using e2e::ReportRow;
using e2e::Settings;

constexpr int kRunTimeoutSeconds = 60;

std::unique_ptr<demo::DemoEngine> start_demo(std::uint64_t seed, int pages, int perPage,
                                             long maxRequests = 0) {
  demo::DemoEngineOptions options;
  options.port = 0;
  options.seed = seed;
  options.pages = pages;
  options.itemsPerPage = perPage;
  options.maxRequests = maxRequests;
  auto engine = std::make_unique<demo::DemoEngine>(options);
  EXPECT_TRUE(engine->start()) << engine->error();
  return engine;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class CollectorFaults : public ::testing::Test {
 protected:
  CollectorFaults() : folder(true) {
    Settings settings;
    settings.spreadsheet = "none";
    e2e::write_config(folder, settings);
  }
  CapturedRun run(int timeout = kRunTimeoutSeconds) {
    return run_and_capture({LORVIK_COLLECTOR_PROGRAM}, folder.path(), timeout);
  }
  TempProgramFolder folder;
};

std::set<std::string> links_of(const std::vector<ReportRow>& rows) {
  std::set<std::string> links;
  for (const ReportRow& row : rows) links.insert(row.link);
  return links;
}

TEST_F(CollectorFaults, ASecondStartOnTheSameDayKeepsEveryRowAndRepostList) {
  const std::string name = "重启任务";
  e2e::write_tasks(folder, {e2e::task(2, name, "环保")});
  std::vector<ReportRow> firstRows;
  std::map<std::string, int> firstLists;
  {
    auto engine = start_demo(11, 2, 15);
    e2e::write_engines(folder, {{9, engine->port()}});
    CapturedRun first = run();
    ASSERT_EQ(first.exitCode, 0) << first.output;
    firstRows = e2e::report_rows(folder, name);
    for (const std::string& file : e2e::repost_files(folder, name))
      firstLists[file] = e2e::repost_file_rows(folder, name, file);
  }
  ASSERT_FALSE(firstRows.empty());
  ASSERT_FALSE(firstLists.empty());

  // The second start finds an engine that answers its first request only: the result page
  // comes, the repost lists fail. Nothing of the first run may go.
  auto engine = start_demo(11, 2, 15, 1);
  e2e::write_engines(folder, {{9, engine->port()}});
  CapturedRun second = run();
  ASSERT_FALSE(second.timedOut) << second.output;
  const std::vector<ReportRow> secondRows = e2e::report_rows(folder, name);
  const std::set<std::string> kept = links_of(secondRows);
  for (const ReportRow& row : firstRows) EXPECT_EQ(kept.count(row.link), 1u) << row.link;
  EXPECT_EQ(links_of(secondRows).size(), secondRows.size()) << "a row twice";
  for (const auto& [file, rows] : firstLists)
    EXPECT_GE(e2e::repost_file_rows(folder, name, file), rows) << file;
  EXPECT_TRUE(contains(e2e::run_log(folder), "今日报告已有")) << e2e::run_log(folder);
}

TEST_F(CollectorFaults, TasksWhoseNamesCleanAlikeGetTheirOwnReports) {
  auto engine = start_demo(12, 1, 12);
  e2e::write_engines(folder, {{9, engine->port()}});
  e2e::write_tasks(folder, {e2e::task(2, "交通拥堵", "交通"), e2e::task(3, "交通/拥堵", "教育")});
  CapturedRun result = run();
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::vector<ReportRow> plain = e2e::report_rows(folder, "交通拥堵");
  const std::vector<ReportRow> suffixed = e2e::report_rows(folder, "交通拥堵_3");
  ASSERT_FALSE(plain.empty());
  ASSERT_FALSE(suffixed.empty());
  for (const ReportRow& row : plain) EXPECT_TRUE(contains(row.title, "交通")) << row.title;
  for (const ReportRow& row : suffixed) EXPECT_TRUE(contains(row.title, "教育")) << row.title;
  // Each report holds what the console counted for its task.
  const auto announced = e2e::announced_rows(result.output);
  EXPECT_EQ(announced.at("交通拥堵").stored, static_cast<int>(plain.size()));
  EXPECT_EQ(announced.at("交通/拥堵").stored, static_cast<int>(suffixed.size()));
  EXPECT_TRUE(contains(e2e::run_log(folder), "改用“交通拥堵_3”"));
}

TEST_F(CollectorFaults, ASecondCollectorInTheSameFolderExitsAtOnce) {
  // Enough pages that the first collector is still collecting when the second starts.
  auto engine = start_demo(13, 9, 10);
  e2e::write_engines(folder, {{9, engine->port()}});
  e2e::write_tasks(folder, {e2e::task(2, "锁定任务", "能源")});
  Settings settings;
  settings.nextPages = 9;
  settings.spreadsheet = "none";
  e2e::write_config(folder, settings);

  CapturedRun first;
  std::thread firstRun([&] { first = run(); });
  std::string holder;
  for (int i = 0; i < 200 && (holder.empty() || engine->stats().search == 0); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (folder.exists("collector.lock")) holder = folder.read("collector.lock");
  }
  ASSERT_FALSE(holder.empty());
  while (!holder.empty() && holder.back() == '\n') holder.pop_back();

  const auto started = std::chrono::steady_clock::now();
  CapturedRun second = run(20);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_EQ(second.exitCode, 3) << second.output;
  EXPECT_TRUE(contains(second.output, "进程 " + holder)) << second.output;
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_FALSE(contains(second.output, "开始运行时间"));

  folder.write("tasklist.txt", "@:exit\n");
  firstRun.join();
  EXPECT_EQ(first.exitCode, 0) << first.output;
  EXPECT_FALSE(contains(first.output, "本次启动退出"));
  EXPECT_FALSE(e2e::report_rows(folder, "锁定任务").empty());
}

TEST_F(CollectorFaults, AnInputFileThatIsAFolderGivesItsMessageNotAnAbort) {
  auto engine = start_demo(14, 1, 5);
  e2e::write_engines(folder, {{9, engine->port()}});
  e2e::write_tasks(folder, {e2e::task(2, "输入任务", "体育")});
  const std::string names[] = {"serverconfig.xml",  "engine.xml",   "0renwu.xml",        "sitelist.txt",
                               "engineruleaes.xml", "tasklist.txt", "catetorydicaes.txt"};
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string saved = folder.file(name + ".saved");
    const bool existed = fs::exists(folder.file(name));
    if (existed) fs::rename(folder.file(name), saved);
    fs::create_directory(folder.file(name));
    CapturedRun result = run();
    EXPECT_FALSE(result.timedOut);
    // A normal exit (no uncaught exception, no signal), naming the file and the cause.
    EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1 || result.exitCode == 255) << result.exitCode;
    EXPECT_TRUE(contains(result.output, name)) << result.output;
    EXPECT_TRUE(contains(result.output, "Is a directory")) << result.output;
    EXPECT_FALSE(contains(result.output, "terminate called")) << result.output;
    fs::remove_all(folder.file(name));
    if (existed) fs::rename(saved, folder.file(name));
  }
}

TEST_F(CollectorFaults, AnUnreadableTaskListGivesItsMessage) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not keep a file from being read";
  e2e::write_tasks(folder, {e2e::task(2, "输入任务", "体育")});
  fs::permissions(folder.file("0renwu.xml"), fs::perms::none);
  CapturedRun result = run();
  fs::permissions(folder.file("0renwu.xml"), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(result.exitCode, 1) << result.output;
  EXPECT_TRUE(contains(result.output, "0renwu.xml: Permission denied")) << result.output;
}

}  // namespace
