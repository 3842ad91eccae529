// The real collector program, run in a temporary program folder against demo engines on free
// ports of 127.0.0.1, from start-up to the end of the run.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <set>
#include <thread>

#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "run_capture.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

using e2e::EngineRecord;
using e2e::ReportRow;
using e2e::Settings;
using e2e::TaskRecord;

constexpr int kRunTimeoutSeconds = 60;

std::unique_ptr<lorvik::demo::DemoEngine> start_demo(lorvik::demo::DemoEngineOptions options) {
  options.port = 0;
  auto engine = std::make_unique<lorvik::demo::DemoEngine>(options);
  EXPECT_TRUE(engine->start()) << engine->error();
  return engine;
}

demo::DemoEngineOptions demo_options(std::uint64_t seed, int pages, int perPage) {
  lorvik::demo::DemoEngineOptions options;
  options.seed = seed;
  options.pages = pages;
  options.itemsPerPage = perPage;
  return options;
}

class CollectorE2E : public ::testing::Test {
 protected:
  CollectorE2E() : folder(true) {}

  CapturedRun run(const std::string& program = LORVIK_COLLECTOR_PROGRAM) {
    return run_and_capture({program}, folder.path(), kRunTimeoutSeconds);
  }

  // A stand-in spreadsheet program that records its arguments, one per line.
  std::string spreadsheet_stand_in() {
    const std::string script = folder.file("fake-calc.sh");
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname "
                             "\"$0\")/calc-args.tmp\"\n"
                             "mv \"$(dirname \"$0\")/calc-args.tmp\" \"$(dirname \"$0\")/calc-args.txt\"\n";
    ::chmod(script.c_str(), 0755);
    return script;
  }

  // The stand-in runs after the collector has started it; wait a little for its record.
  std::string spreadsheet_arguments() {
    for (int i = 0; i < 50; ++i) {
      if (folder.exists("calc-args.txt")) return folder.read("calc-args.txt");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
  }

  TempProgramFolder folder;
};

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(CollectorE2E, TwoTasksOverTwoEnginesEndByThemselves) {
  auto first = start_demo(demo_options(1, 4, 20));
  auto second = start_demo(demo_options(2, 4, 20));
  e2e::write_engines(folder, {{9, first->port(), 5, "演示搜索"}, {30, second->port(), 5, "演示搜索乙"}});
  const std::vector<TaskRecord> tasks = {e2e::task(2, "环保任务", "环保"), e2e::task(3, "教育任务", "教育")};
  e2e::write_tasks(folder, tasks);
  // First pages only: an engine id without a page parameter of its own would count next-page
  // fetches that are never sent.
  Settings settings;
  settings.spreadsheet = spreadsheet_stand_in();
  e2e::write_config(folder, settings);

  CapturedRun result = run();
  ASSERT_FALSE(result.timedOut) << result.output;
  ASSERT_EQ(result.exitCode, 0) << result.output;
  // The first group brings rows, the second (the same pages again) none: the run ends there.
  EXPECT_TRUE(contains(result.output, "第2组分页采集开始")) << result.output;
  EXPECT_FALSE(contains(result.output, "第3组分页采集开始"));
  EXPECT_TRUE(contains(result.output, "采集完成，报告已经打开可以关闭采集器了"));
  EXPECT_TRUE(contains(result.output, "\n程序结束!\n"));

  const auto announced = e2e::announced_rows(result.output);
  std::set<std::string> links, titles;
  const std::set<std::string> labels = {"正面", "中性", "负面"};
  for (const TaskRecord& task : tasks) {
    SCOPED_TRACE(task.name);
    const std::vector<ReportRow> rows = e2e::report_rows(folder, task.name);
    ASSERT_FALSE(rows.empty()) << folder.path();
    // Two engines in each of two groups, each announcing its new rows.
    ASSERT_EQ(announced.count(task.name), 1u);
    EXPECT_EQ(announced.at(task.name).lines, 4);
    EXPECT_EQ(announced.at(task.name).added, static_cast<int>(rows.size()));
    EXPECT_EQ(announced.at(task.name).stored, static_cast<int>(rows.size()));

    const std::vector<std::string> repostFiles = e2e::repost_files(folder, task.name);
    const std::set<std::string> repostFileSet(repostFiles.begin(), repostFiles.end());
    long long previous = LLONG_MAX;
    int withLists = 0;
    std::set<std::string> engineNames;
    for (const ReportRow& row : rows) {
      engineNames.insert(row.engineName);
      EXPECT_TRUE(links.insert(row.link).second) << "link twice: " << row.link;
      EXPECT_TRUE(titles.insert(row.title).second) << "title twice: " << row.title;
      EXPECT_TRUE(contains(row.title, task.words)) << row.title;
      EXPECT_EQ(labels.count(row.label), 1u) << row.label;
      const long long seconds = e2e::time_seconds(row.time);
      ASSERT_GE(seconds, 0) << row.time;
      EXPECT_LE(seconds, previous) << "not newest first at " << row.time;
      previous = seconds;

      const int reposts = std::atoi(row.reposts.c_str());
      if (reposts > 1) {
        ++withLists;
        const std::string prefix = "转载文章/" + task.name + "/";
        ASSERT_EQ(row.repostLink.rfind(prefix, 0), 0u) << row.repostLink;
        const std::string file = row.repostLink.substr(prefix.size());
        EXPECT_EQ(repostFileSet.count(file), 1u) << file;
        EXPECT_EQ(e2e::repost_file_rows(folder, task.name, file), reposts) << file;
      } else {
        EXPECT_FALSE(contains(row.repostLink, "转载文章")) << row.repostLink;
      }
    }
    EXPECT_GT(withLists, 0);
    // Both engines brought rows (the name cell may carry a trailing blank).
    std::set<std::string> trimmed;
    for (std::string name : engineNames) trimmed.insert(name.substr(0, name.find_last_not_of(' ') + 1));
    EXPECT_EQ(trimmed, (std::set<std::string>{"演示搜索", "演示搜索乙"}));
  }

  // Result pages, repost lists: every request the engines answered was counted.
  const long served = first->stats().requests + second->stats().requests;
  EXPECT_GT(first->stats().same, 0);
  EXPECT_GT(second->stats().search, 0);
  const std::string log = e2e::run_log(folder);
  EXPECT_EQ(e2e::logged_page_total(log), served) << log;

  const std::string args = spreadsheet_arguments();
  EXPECT_TRUE(contains(args, "result/环保任务互联网信息报告_")) << args;
  EXPECT_TRUE(contains(args, "result/教育任务互联网信息报告_")) << args;
}

// Article pages of a full-text task are fetched FullTextThreadNum at a time.
struct BatchCase {
  int threads;
  long atLeast;  // the answers are slow enough that a whole batch is in flight together
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << "FullTextThreadNum " << c.threads; }

class ArticleBatches : public CollectorE2E, public ::testing::WithParamInterface<BatchCase> {};

TEST_P(ArticleBatches, RequestsInFlightAreBoundedByTheBatchSize) {
  const BatchCase c = GetParam();
  lorvik::demo::DemoEngineOptions options = demo_options(3, 1, 20);
  options.delayMs = 200;
  auto engine = start_demo(options);
  e2e::write_engines(folder, {{9, engine->port()}});
  e2e::write_tasks(folder, {e2e::task(2, "全文任务", "医疗", "", 2)});
  Settings settings;
  settings.fullTextThreads = c.threads;
  e2e::write_config(folder, settings);

  CapturedRun result = run();
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const lorvik::demo::DemoEngineStats stats = engine->stats();
  // Twenty items on the page; the second group finds them known before their articles are fetched.
  EXPECT_EQ(stats.article, 20);
  EXPECT_LE(stats.maxConcurrentArticles, c.threads);
  EXPECT_GE(stats.maxConcurrentArticles, c.atLeast);
  EXPECT_EQ(e2e::logged_page_total(e2e::run_log(folder)), stats.requests);
}

INSTANTIATE_TEST_SUITE_P(FullTextThreadNum, ArticleBatches,
                         ::testing::Values(BatchCase{3, 3}, BatchCase{15, 4}),
                         [](const auto& info) { return "Threads" + std::to_string(info.param.threads); });

// A content-match word that only the article bodies carry: only the main-text library finds it.
class BodyOnlyWord : public CollectorE2E {
 protected:
  // Rows the task got, and the article pages fetched.
  std::pair<std::size_t, long> run_task(bool withLibrary) {
    lorvik::demo::DemoEngineOptions options = demo_options(4, 2, 10);
    options.bodyOnlyWord = test::gbk("蓝鲸计划");
    auto engine = start_demo(options);
    e2e::write_engines(folder, {{9, engine->port()}});
    e2e::write_tasks(folder, {e2e::task(2, "正文任务", "交通", "蓝鲸计划", 2)});
    e2e::write_config(folder, Settings{});
    const std::string program = e2e::copy_collector(folder, LORVIK_COLLECTOR_PROGRAM, withLibrary);
    CapturedRun result = run(program);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return {e2e::report_rows(folder, "正文任务").size(), engine->stats().article};
  }
};

TEST_F(BodyOnlyWord, WithoutTheMainTextLibraryNoRow) {
  auto [rows, articles] = run_task(false);
  EXPECT_GT(articles, 0);
  EXPECT_EQ(rows, 0u);
}

TEST_F(BodyOnlyWord, WithTheMainTextLibraryRows) {
  if (e2e::built_main_text_library().empty())
    GTEST_SKIP() << "libLorvikSHP.so is not built in the program folder";
  auto [rows, articles] = run_task(true);
  EXPECT_GT(articles, 0);
  EXPECT_GT(rows, 0u);
}

TEST_F(CollectorE2E, ExitCommandWrittenDuringTheRunEndsIt) {
  // Enough pages for many groups: only the command ends this run early.
  auto engine = start_demo(demo_options(5, 9, 10));
  e2e::write_engines(folder, {{9, engine->port()}});
  e2e::write_tasks(folder, {e2e::task(2, "退出任务", "能源")});
  Settings settings;
  settings.nextPages = 9;
  settings.spreadsheet = spreadsheet_stand_in();
  e2e::write_config(folder, settings);

  CapturedRun result;
  std::thread collector([&] { result = run(); });
  // Once the first result page was asked for, the operator writes the command; the collector
  // empties the file after every read, so it is written again until the run is over.
  bool done = false;
  std::thread operatorThread([&] {
    while (engine->stats().search == 0 && !done) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    while (!done) {
      if (folder.read("tasklist.txt").empty()) folder.write("tasklist.txt", "@:exit\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  collector.join();
  done = true;
  operatorThread.join();

  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_TRUE(contains(result.output, "\n程序结束!\n")) << result.output;
  EXPECT_FALSE(contains(result.output, "采集完成"));
  EXPECT_FALSE(contains(result.output, "第2组分页采集开始")) << result.output;
  EXPECT_TRUE(contains(e2e::run_log(folder), "检测到退出命令"));
  // The rows of the engine run before the command stay in the report.
  EXPECT_EQ(e2e::announced_rows(result.output)["退出任务"].added,
            static_cast<int>(e2e::report_rows(folder, "退出任务").size()));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_FALSE(folder.exists("calc-args.txt"));
}

TEST_F(CollectorE2E, EngineDyingHalfwayKeepsTheRowsCollectedSoFar) {
  lorvik::demo::DemoEngineOptions options = demo_options(6, 4, 10);
  options.maxRequests = 4;  // the first task's two result pages and two repost lists
  auto engine = start_demo(options);
  e2e::write_engines(folder, {{9, engine->port()}});
  const std::vector<TaskRecord> tasks = {e2e::task(2, "后任务", "旅游"), e2e::task(3, "先任务", "体育")};
  e2e::write_tasks(folder, tasks);
  Settings settings;
  settings.nextPages = 1;
  e2e::write_config(folder, settings);

  CapturedRun result = run();
  ASSERT_FALSE(result.timedOut);
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_FALSE(engine->running());
  EXPECT_TRUE(contains(result.output, "采集完成，报告已经打开可以关闭采集器了")) << result.output;
  EXPECT_TRUE(contains(result.output, "\n程序结束!\n"));

  const auto announced = e2e::announced_rows(result.output);
  // The last slot runs first and gets the pages; the other task finds the engine gone.
  const std::size_t firstRows = e2e::report_rows(folder, "先任务").size();
  EXPECT_GT(firstRows, 0u);
  EXPECT_EQ(announced.at("先任务").stored, static_cast<int>(firstRows));
  EXPECT_EQ(announced.at("后任务").stored, 0);
  EXPECT_TRUE(e2e::report_rows(folder, "后任务").empty());
}

}  // namespace

}  // namespace lorvik::collector
