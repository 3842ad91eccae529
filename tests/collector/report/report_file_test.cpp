// The report file: its name, the initial report, waiting while it cannot be written, and a
// crash while writing.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <thread>

#include "fetch/text_encodings.h"
#include "setup/task_file_conversion.h"
#include "report/report_header.h"
#include "report_fixture.h"
#include "report/initial_report.h"
#include "setup/task_loader.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace fs = std::filesystem;

namespace {

// Sleeping calls a hook after the given number of sleeps (the fixed clock still advances).
class HookClock : public platform::FakeClock {
 public:
  HookClock(std::time_t start, int sleepsBeforeHook, std::function<void()> hook)
      : FakeClock(start), remaining(sleepsBeforeHook), onSleep(std::move(hook)) {}
  void sleep_ms(int milliseconds) override {
    FakeClock::sleep_ms(milliseconds);
    ++sleeps;
    if (--remaining == 0) onSleep();
  }
  int sleeps = 0;

 private:
  int remaining;
  std::function<void()> onSleep;
};

int count_rows(const std::string& report) {
  int rows = 0;
  for (std::size_t i = 0; (i = report.find("<td><table cellspacing", i)) != std::string::npos; ++i) ++rows;
  return rows;
}

TestItem numbered_item(int k) {
  TestItem item;
  item.link = "http://127.0.0.1/item" + std::to_string(k);
  item.title = "第" + std::to_string(k) + "条的标题";
  item.time = "2012-01-0" + std::to_string(1 + k % 9) + " 10:00:00";
  item.score = k % 3 == 0 ? -0.8 : 0.1;
  return item;
}

TEST_F(ReportTest, AReportThatCannotBeWrittenIsRetriedABoundedTimeAndWrittenAtTheNextOutput) {
  folder.write("result/report.xls", "the previous report");
  // The temporary file cannot be created while a folder holds its name.
  const std::string blocker = "result/report.xls.tmp" + std::to_string(::getpid());
  fs::create_directory(blocker);
  HookClock counting(clock.current, -1, [] {});
  platform::set_clock(&counting);
  add(numbered_item(1));
  testing::internal::CaptureStdout();
  output();
  std::string printed = testing::internal::GetCapturedStdout();
  // Three attempts one second apart, then the cause; the old report stays, the row stays in memory.
  EXPECT_EQ(counting.sleeps, 2);
  EXPECT_EQ(counting.sleptMs, 2000);
  EXPECT_NE(printed.find("无法写入：File exists"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("请关闭EXCEL报告"), std::string::npos);
  EXPECT_EQ(folder.read("result/report.xls"), "the previous report");
  EXPECT_TRUE(task.reportPending);
  ASSERT_EQ(task.reportRows.size(), 1u);

  // Still blocked: one attempt only, so a full disk never holds up the run for long.
  add(numbered_item(2));
  testing::internal::CaptureStdout();
  output();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(counting.sleeps, 2);
  EXPECT_EQ(folder.read("result/report.xls"), "the previous report");

  // Free again: the next output writes every row kept in memory.
  fs::remove(blocker);
  add(numbered_item(3));
  testing::internal::CaptureStdout();
  output();
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(task.reportPending);
  EXPECT_EQ(count_rows(report()), 3);
}

TEST_F(ReportTest, OnceAReportCouldNotBeWrittenOtherReportsGetOneAttempt) {
  // A full disk at start-up: many tasks, but only the first write waits.
  fs::remove_all("result");
  HookClock counting(clock.current, -1, [] {});
  platform::set_clock(&counting);
  testing::internal::CaptureStdout();
  for (int k = 0; k < 5; ++k)
    EXPECT_FALSE(write_initial_report("result/task" + std::to_string(k) + ".xls", test::gbk("测试任务")));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(counting.sleeps, 2);
  // A write that succeeds again brings back the attempts.
  fs::create_directory("result");
  EXPECT_TRUE(write_initial_report("result/task0.xls", test::gbk("测试任务")));
  EXPECT_FALSE(processState.reportWritesFailing);
}

TEST_F(ReportTest, InitialReportIsRetriedAndHasTheSummaryColumn) {
  fs::remove_all("result");
  HookClock blocking(clock.current, 1, [] { fs::create_directory("result"); });
  platform::set_clock(&blocking);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(write_initial_report("result/initial.xls", test::gbk("测试任务")));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(blocking.sleeps, 1);
  EXPECT_EQ(printed, "") << "a write that succeeds on a retry says nothing";
  const std::string text = utf8(folder.read("result/initial.xls"));
  EXPECT_NE(
      text.find("<td width='5%' bgcolor='#FF6600' align='center'>URL</td><td width='6%' bgcolor='#FF6600' "
                "align='center'>摘要</td><td width='6%' bgcolor='#FF6600' align='center'>作者</td>"),
      std::string::npos);
  EXPECT_EQ(text.find("<td><table"), std::string::npos) << "no rows yet";

  // A folder that never appears: a bounded number of attempts, then false with the cause.
  fs::remove_all("result");
  HookClock never(clock.current, -1, [] {});
  platform::set_clock(&never);
  testing::internal::CaptureStdout();
  EXPECT_FALSE(write_initial_report("result/initial.xls", gbk("测试任务")));
  const std::string failed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(never.sleeps, 2);
  EXPECT_NE(failed.find("No such file or directory"), std::string::npos) << failed;
}

TEST_F(ReportTest, TaskNameCharactersThatCannotNameAFileAreLeftOut) {
  processState.cursysconfig.max_searchtask_num = 5;
  processState.cursysconfig.memberEngineCount = 1;
  folder.write(
      "0renwu.xml",
      "<?xml version=\"1.0\" "
      "encoding=\"UTF-8\"?>\n<RECORDS>\n<RECORD><ID>2</ID><TOPICNAME>a:b|c%d</TOPICNAME>"
      "<ENGINETYPE>9</ENGINETYPE><TOPICTEXT>x</TOPICTEXT><GATHERTYPE>0</GATHERTYPE><STATE>1</STATE>"
      "<FILTERDICT></FILTERDICT><GATHERDAYNUM>7</GATHERDAYNUM><SEARCHFIELD>1</SEARCHFIELD></RECORD>\n"
      "</RECORDS>\n");
  fileutf8togb2312("0renwu.xml", "0renwugb2312.xml");
  SearchTaskList list;
  ASSERT_EQ(InitializeSearchTaskFromText(list, prepare_task_outputs), 0);
  const std::string expectedName = "result/abc％d互联网信息报告_2012-1-10.xls";
  EXPECT_EQ(utf8(list.tasks[0].reportFileName), expectedName);
  ASSERT_TRUE(folder.exists(expectedName));
  EXPECT_NE(utf8(folder.read(expectedName)).find("“a:b|c%d”互联网信息报告_2012-1-10"), std::string::npos);
}

// A writer process killed at random moments while it rewrites a growing report: the file is
// always one complete report, never a cut one.
TEST_F(ReportTest, KillWhileWritingLeavesTheLastCompleteReport) {
  constexpr int kStartRows = 500;
  write_initial_report(task.reportFileName, task.taskName);
  const std::string initialReport = report();
  int roundsAfterFirstWrite = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (!std::freopen("/dev/null", "w", stdout)) ::_exit(2);
      for (int k = 0; k < kStartRows; ++k) add(numbered_item(k));
      output();
      for (int k = kStartRows;; ++k) {
        add(numbered_item(k));
        output();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 25 * round));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string written = report();
    const int rows = count_rows(written);
    if (rows == 0) {
      EXPECT_EQ(written, initialReport);
      continue;
    }
    ++roundsAfterFirstWrite;
    // The same rows written at once give the same report.
    init_task("result/expected.xls");
    for (int k = 0; k < rows; ++k) add(numbered_item(k));
    output();
    EXPECT_EQ(written, folder.read("result/expected.xls")) << rows << " rows";
    init_task();
  }
  EXPECT_GT(roundsAfterFirstWrite, 0) << "no round reached the writing loop";
}

}  // namespace

}  // namespace lorvik::collector
