// The real collector program in a temporary program folder.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "fixed_clock.h"
#include "platform/clock.h"
#include "program_folder.h"
#include "run/collector_run.h"
#include "run/finish.h"
#include "core/process_state.h"
#include "run_capture.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

// A task of the shipped engines, searching for its own name.
e2e::TaskRecord named_task(int id, const std::string& name, int state, int gatherType = 0) {
  e2e::TaskRecord t = e2e::task(id, name, name);
  t.state = state;
  t.gatherType = gatherType;
  return t;
}

// One next page, three article fetches at once, no main texts, 100 items per engine.
void write_test_config(const TempProgramFolder& folder, const std::string& spreadsheet) {
  e2e::Settings settings;
  settings.nextPages = 1;
  settings.fullTextThreads = 3;
  settings.mainTextFlag = 0;
  settings.maxResults = 100;
  settings.spreadsheet = spreadsheet;
  e2e::write_config(folder, settings);
}

// A demo engine on a free port that answers every search with a page without results, and the
// folder's engine record (id 9) pointing at it: the run's requests succeed (a run in which none
// does ends differently) and no group finds anything new.
std::unique_ptr<demo::DemoEngine> serve_demo_engine(const TempProgramFolder& folder) {
  demo::DemoEngineOptions options;
  options.port = 0;
  options.itemsPerPage = 0;
  auto engine = std::make_unique<demo::DemoEngine>(options);
  EXPECT_TRUE(engine->start()) << engine->error();
  e2e::write_engines(folder, {{9, engine->port()}});
  return engine;
}

class CollectorProgram : public ::testing::Test {
 protected:
  CollectorProgram() : folder(true) {}

  CapturedRun run() { return run_and_capture({LORVIK_COLLECTOR_PROGRAM}, folder.path(), 60); }

  // A stand-in spreadsheet program that records its arguments, one per line.
  std::string spreadsheet_stand_in() {
    const std::string script = folder.file("fake-calc.sh");
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname "
                             "\"$0\")/calc-args.txt\"\n";
    ::chmod(script.c_str(), 0755);
    return script;
  }

  TempProgramFolder folder;
};

TEST_F(CollectorProgram, NoEnginesEndsWithMinusOne) {
  folder.write("engine.xml", "<RECORDS></RECORDS>");
  CapturedRun result = run();
  EXPECT_EQ(result.exitCode, 255);
  EXPECT_NE(result.output.find("搜索引擎数目为0，元搜索服务中止!"), std::string::npos) << result.output;
}

TEST_F(CollectorProgram, NoEnabledTask) {
  e2e::write_tasks(folder, {named_task(2, "停用任务", 0)});
  CapturedRun result = run();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("没有要采集的任务"), std::string::npos) << result.output;
  EXPECT_FALSE(folder.exists("0renwugb2312.xml"));
  EXPECT_FALSE(folder.exists("enginerule.xml"));
}

TEST_F(CollectorProgram, MissingTaskListStopsWithItsMessage) {
  CapturedRun result = run();
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find("cannot open  fileutf8togb2312 0renwu.xml."), std::string::npos)
      << result.output;
}

TEST_F(CollectorProgram, ExitCommandEndsTheRun) {
  write_test_config(folder, spreadsheet_stand_in());
  e2e::write_tasks(folder, {named_task(2, "甲任务", 1)});
  folder.write("tasklist.txt", "// comment\n@:exit\n");
  CapturedRun result = run();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("\n程序结束!\n"), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("采集完成"), std::string::npos);
  EXPECT_FALSE(folder.exists("calc-args.txt"));
  EXPECT_EQ(folder.read("tasklist.txt"), "");
}

TEST_F(CollectorProgram, EmptySiteListReachesFinishAndOpensEveryReport) {
  auto engine = serve_demo_engine(folder);
  write_test_config(folder, spreadsheet_stand_in());
  e2e::write_tasks(folder,
                   {named_task(2, "甲任务", 1), named_task(3, "乙任务", 0), named_task(4, "丙任务", 1, 1)});
  folder.write("sitelist.txt", "");
  CapturedRun result = run();
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("第1组分页采集开始"), std::string::npos);
  EXPECT_EQ(result.output.find("第2组分页采集开始"), std::string::npos);
  EXPECT_NE(result.output.find("请在任务管理中增加定点网站的网址！"), std::string::npos);
  EXPECT_NE(result.output.find("采集完成，报告已经打开可以关闭采集器了"), std::string::npos);
  EXPECT_NE(result.output.find("\n程序结束!\n"), std::string::npos);
  EXPECT_EQ(folder.read("tasklist.txt"), "");

  // Every enabled task's report, last slot first, each a separate argument.
  std::string args;
  for (int i = 0; i < 50 && args.empty(); ++i) {
    args = folder.read("calc-args.txt");
    if (args.empty()) platform::sleep_ms(100);
  }
  const std::string cwdReports = folder.path() + "/result/";
  EXPECT_NE(args.find("result/丙任务互联网信息报告_"), std::string::npos) << args;
  EXPECT_NE(args.find("result/甲任务互联网信息报告_"), std::string::npos) << args;
  EXPECT_LT(args.find("丙任务"), args.find("甲任务"));
  EXPECT_EQ(args.find("乙任务"), std::string::npos);

  // The run log holds the start-up and the closing lines, in GBK.
  std::string log;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("log")))
    log += folder.read("log/" + entry.path().filename().string());
  EXPECT_NE(log.find(test::gbk("#######################程序开始#######################")), std::string::npos);
  EXPECT_NE(log.find(test::gbk("#######################程序结束#######################")), std::string::npos);
}

TEST_F(CollectorProgram, BrokenConfigurationLeavesNoRoomForTasks) {
  e2e::write_tasks(folder, {named_task(2, "甲任务", 1)});
  struct Case {
    const char* config;
    bool parserError;
  } cases[] = {{"<sysconfig><max_searchtask_num>5", true},
               {"<sysconfig attr=x></sysconfig>", true},
               {"", false},
               {"<other><max_searchtask_num>5</max_searchtask_num></other>", false}};
  for (const Case& c : cases) {
    const std::string config = c.config;
    folder.write("serverconfig.xml", config);
    CapturedRun result = run();
    EXPECT_EQ(result.exitCode, 0) << config;
    EXPECT_EQ(result.output.find("Parser Error in [") != std::string::npos, c.parserError) << result.output;
    EXPECT_NE(result.output.find("没有要采集的任务"), std::string::npos) << result.output;
    EXPECT_EQ(folder.read("serverconfig.xml"), config);
  }
}

TEST_F(CollectorProgram, SpreadsheetNoneOpensNothing) {
  auto engine = serve_demo_engine(folder);
  write_test_config(folder, "none");
  e2e::write_tasks(folder, {named_task(2, "甲任务", 1)});
  CapturedRun result = run();
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("采集完成"), std::string::npos);
  EXPECT_EQ(result.output.find("没有发现excel程序目录"), std::string::npos);
}

TEST(CollectorRun, PastTheirPageLimitNoFurtherTaskRunsAndARestartIsFlagged) {
  TempProgramFolder folder(true);
  auto engine = serve_demo_engine(folder);
  write_test_config(folder, "none");
  e2e::write_tasks(folder, {named_task(2, "甲任务", 1), named_task(3, "乙任务", 1)});
  folder.enter();
  reset_globals();
  int code = 0;
  std::string out;
  {
    test::FixedClock fixedClock(1700000000);
    processState.WebpageSum = 100001;
    testing::internal::CaptureStdout();
    code = collector_main();
    out = testing::internal::GetCapturedStdout();
  }
  reset_globals();
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("正在采集“乙任务”"), std::string::npos) << out;  // last slot first
  EXPECT_EQ(out.find("正在采集“甲任务”"), std::string::npos) << out;
  EXPECT_EQ(out.find("采集完成"), std::string::npos);
  EXPECT_NE(out.find("\n程序重新启动...\n"), std::string::npos);
  EXPECT_TRUE(folder.exists("restart.flg"));
}

TEST(SpreadsheetCommand, SettingChoosesTheProgram) {
  EXPECT_TRUE(spreadsheet_command("none", {"a.xls"}).empty());
  auto custom = spreadsheet_command("/opt/calc --view", {"a b.xls", "c.xls"});
  ASSERT_EQ(custom.size(), 4u);
  EXPECT_EQ(custom[0], "/opt/calc");
  EXPECT_EQ(custom[1], "--view");
  EXPECT_EQ(custom[2], "a b.xls");
}

}  // namespace

}  // namespace lorvik::collector
