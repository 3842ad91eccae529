// The real collector under faults: a second start on the same day, task names that clean alike,
// a second collector in the same folder, and input files that cannot be read.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "run_capture.h"

namespace lorvik::collector {

using namespace lorvik::test;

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
  EXPECT_EQ(second.exitCode, 4) << second.output;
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

std::map<std::string, std::string> files_below(const fs::path& root) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    files[fs::relative(it->path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

TEST_F(CollectorFaults, AFullDiskEndsTheRunInTimeWithTheCauseAndKeepsTheOldReports) {
  const std::string name = "满盘任务";
  e2e::write_tasks(folder, {e2e::task(2, name, "环保")});
  auto engine = start_demo(15, 2, 10);
  e2e::write_engines(folder, {{9, engine->port()}});
  CapturedRun first = run();
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_FALSE(e2e::report_rows(folder, name).empty());
  fs::copy(folder.file("result"), folder.file("result.before"), fs::copy_options::recursive);
  const auto before = files_below(folder.file("result.before"));
  // The second run finds new items, so its report must be written (an unchanged report is left
  // alone and would never meet the full disk).
  engine = start_demo(16, 2, 10);
  e2e::write_engines(folder, {{9, engine->port()}});

  const auto started = std::chrono::steady_clock::now();
  CapturedRun full = run_and_capture({LORVIK_SMALL_DISK_RUN, "2048", folder.path(), LORVIK_COLLECTOR_PROGRAM},
                                     folder.path(), kRunTimeoutSeconds);
  if (full.exitCode == 77) GTEST_SKIP() << "mounting a tmpfs is not allowed here: " << full.output;
  ASSERT_FALSE(full.timedOut) << full.output;
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(40));
  EXPECT_EQ(full.exitCode, 6) << full.output;
  EXPECT_TRUE(contains(full.output, "No space left on device")) << full.output;
  EXPECT_TRUE(contains(full.output, "没有写入，本次运行以错误结束")) << full.output;
  EXPECT_FALSE(contains(full.output, "请关闭EXCEL报告"));
  // Every file of the first run is there, byte for byte, and no temporary file stayed.
  const auto after = files_below(folder.file("result.after"));
  for (const auto& [file, bytes] : before) {
    ASSERT_EQ(after.count(file), 1u) << file;
    EXPECT_EQ(after.at(file), bytes) << file;
  }
  for (const auto& [file, bytes] : after) EXPECT_FALSE(contains(file, ".tmp")) << file;
}

TEST_F(CollectorFaults, KilledAgainAndAgainTheReportNeverLosesARow) {
  const std::string name = "断电任务";
  e2e::write_tasks(folder, {e2e::task(2, name, "能源")});
  demo::DemoEngineOptions options;
  options.port = 0;
  options.seed = 16;
  options.pages = 9;
  options.itemsPerPage = 10;
  options.delayMs = 10;  // slowed answers: the kills land in every stage of a run
  demo::DemoEngine engine(options);
  ASSERT_TRUE(engine.start()) << engine.error();
  e2e::write_engines(folder, {{9, engine.port()}});
  Settings settings;
  settings.nextPages = 9;
  settings.spreadsheet = "none";
  e2e::write_config(folder, settings);

  std::set<std::string> everHeld;
  int roundsWithRows = 0;
  unsigned seed = 7;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::chdir(folder.path().c_str()) != 0) ::_exit(126);
      if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "r", stdin)) ::_exit(126);
      ::execl(LORVIK_COLLECTOR_PROGRAM, LORVIK_COLLECTOR_PROGRAM, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    seed = seed * 1103515245u + 12345u;
    std::this_thread::sleep_for(std::chrono::milliseconds(2500 + (seed >> 16) % 3000));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    const std::set<std::string> held = links_of(e2e::report_rows(folder, name));
    for (const std::string& link : everHeld) EXPECT_EQ(held.count(link), 1u) << link;
    if (!held.empty()) ++roundsWithRows;
    everHeld.insert(held.begin(), held.end());
  }
  EXPECT_GE(roundsWithRows, 4) << "too few rounds got as far as a report row";
}

TEST_F(CollectorFaults, SecretFilesReadableByOthersAreNamedOnceAndTheRuleFileNeverStays) {
  auto engine = start_demo(17, 1, 5);
  e2e::write_engines(folder, {{9, engine->port()}});
  e2e::write_tasks(folder, {e2e::task(2, "秘密任务", "体育")});
  ::chmod(folder.file("serverconfig.xml").c_str(), 0644);
  ::chmod(folder.file("engine.xml").c_str(), 0600);
  CapturedRun open = run();
  ASSERT_EQ(open.exitCode, 0) << open.output;
  const std::string warning = "警告：serverconfig.xml 含有登录信息";
  const std::size_t at = open.output.find(warning);
  EXPECT_NE(at, std::string::npos) << open.output;
  EXPECT_EQ(open.output.find(warning, at + 1), std::string::npos) << "warned twice";
  EXPECT_FALSE(contains(open.output, "警告：engine.xml"));
  EXPECT_FALSE(folder.exists("enginerule.xml"));

  ::chmod(folder.file("serverconfig.xml").c_str(), 0600);
  // Rules that cannot be parsed: the engine loading fails, the plain rule file still goes.
  folder.write("engineruleaes.xml", "not scrambled rules");
  CapturedRun broken = run();
  EXPECT_EQ(broken.exitCode, 255) << broken.output;
  EXPECT_FALSE(contains(broken.output, "警告："));
  EXPECT_FALSE(folder.exists("enginerule.xml"));
}

}  // namespace

}  // namespace lorvik::collector
