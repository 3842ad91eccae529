#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "fixed_clock.h"
#include "fetch/cookie_lists.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "program_folder.h"
#include "core/process_state.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

std::string records(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<RECORDS>\n" + body + "</RECORDS>\n";
}
std::string record(const std::string& cookie) {
  return "<RECORD><cookie>" + cookie + "</cookie><user>u</user></RECORD>\n";
}

// A process that the look-up sees as the folder's lorvikcookieget: a copy of sleep under that name.
class StandInLoginProgram {
 public:
  explicit StandInLoginProgram(const TempProgramFolder& folder) {
    const std::string path = folder.file("lorvikcookieget");
    std::filesystem::copy_file("/bin/sleep", path);
    pid = platform::start_program(path, {path, "30"});
    for (int i = 0; i < 200 && !platform::program_running(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ~StandInLoginProgram() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      ::waitpid(pid, nullptr, 0);
    }
  }
  int pid = -1;
};

class CookieLists : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    folder.enter();
  }
  void TearDown() override {
    folder.leave();
    reset_globals();
  }
  test::FixedClock fixedClock{1700000000};
  platform::FakeClock& clock = fixedClock.clock;
  TempProgramFolder folder;
};

TEST_F(CookieLists, RecordsWithAnEmptyFirstChildAreSkipped) {
  folder.write("c.xml", records(record("a=1; b=2") + "<RECORD><cookie></cookie><user>x</user></RECORD>\n" +
                                "<OTHER><cookie>ignored=1</cookie></OTHER>\n" + record("c=&amp;3")));
  EXPECT_EQ(GetCookieFromText("c.xml", 1), 2);
  ASSERT_EQ(processState.weibocookielist[1].size(), 2u);
  EXPECT_EQ(processState.weibocookielist[1][0], "a=1; b=2");
  EXPECT_EQ(processState.weibocookielist[1][1], "c=&3");
  EXPECT_EQ(processState.weibocookienum[1], 2);
}

TEST_F(CookieLists, BrokenFiles) {
  EXPECT_EQ(GetCookieFromText("missing.xml", 0), 0);
  folder.write("bad.xml", "<RECORDS><RECORD><cookie>x</RECORD>");
  EXPECT_EQ(GetCookieFromText("bad.xml", 0), 0);
  folder.write("other.xml", "<COOKIES><RECORD><c>a=1</c></RECORD></COOKIES>");
  EXPECT_EQ(GetCookieFromText("other.xml", 0), 0);
  folder.write("childless.xml", records(record("a=1") + "<RECORD></RECORD>\n" + record("b=2")));
  EXPECT_EQ(GetCookieFromText("childless.xml", 0), -1);
  EXPECT_EQ(processState.weibocookienum[0], 1);
}

TEST_F(CookieLists, SizeLimitsOfTheLists) {
  std::string body;
  for (int i = 0; i < 120; ++i) body += record("n=" + std::to_string(i));
  body += record(std::string(2000, 'L'));
  folder.write("many.xml", records(record(std::string(2000, 'L')) + record(std::string(1999, 'k')) + body));
  EXPECT_EQ(GetCookieFromText("many.xml", 2), 100);
  EXPECT_EQ(processState.weibocookielist[2][0],
            std::string(1999, 'k'));  // the 2000-byte one is left out, not cut
  EXPECT_EQ(processState.weibocookielist[2][99], "n=98");
}

TEST_F(CookieLists, ReloadReplacesTheListsWithoutWaitingWhenTheLoginProgramRuns) {
  StandInLoginProgram standIn(folder);
  ASSERT_TRUE(ProcessRun("lorvikcookieget"));
  std::string five;
  for (int i = 0; i < 5; ++i) five += record("s=" + std::to_string(i));
  folder.write("cookie_sina.xml", records(five));
  folder.write("cookie_QQ.xml", records(record("q=1")));

  EXPECT_EQ(readallcookiefile(), 0);
  EXPECT_EQ(processState.weibocookienum[0], 5);
  EXPECT_EQ(processState.weibocookienum[1], 0);  // no sohu file
  EXPECT_EQ(processState.weibocookienum[2], 1);

  folder.write("cookie_sina.xml", records(record("s=new") + record("s=newer")));
  readallcookiefile();
  EXPECT_EQ(processState.weibocookienum[0], 2);
  ASSERT_EQ(processState.weibocookielist[0].size(), 2u);
  EXPECT_EQ(processState.weibocookielist[0][1], "s=newer");
  EXPECT_EQ(clock.sleptMs, 0);
}

TEST_F(CookieLists, StartsTheLoginProgramAndWaitsWhenItIsNotRunning) {
  // A name of its own: a real lorvikcookieget of a parallel test must not hide the start.
  const std::string name = "cookieget_absent_" + std::to_string(::getpid());
  ASSERT_FALSE(ProcessRun(name));
  // The started program leaves a mark, so the test sees that it really ran.
  folder.write(name, "#!/bin/sh\necho started > started.txt\n");
  std::filesystem::permissions(folder.file(name), std::filesystem::perms::owner_all);
  folder.write("cookie_sohu.xml", records(record("h=1")));

  readallcookiefile(name);
  EXPECT_EQ(clock.sleptMs, 180000);
  EXPECT_EQ(processState.weibocookienum[1], 1);
  for (int i = 0; i < 300 && !folder.exists("started.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(folder.exists("started.txt"));
  ::waitpid(-1, nullptr, WNOHANG);
}

TEST_F(CookieLists, TheLoginProgramOfAnotherFolderDoesNotCount) {
  TempProgramFolder otherFolder;
  StandInLoginProgram elsewhere(otherFolder);
  ASSERT_TRUE(ProcessRun("lorvikcookieget"));  // a program of that name runs
  // This folder's program leaves a mark, so the test sees that it was started.
  folder.write("lorvikcookieget", "#!/bin/sh\necho started > started.txt\n");
  std::filesystem::permissions(folder.file("lorvikcookieget"), std::filesystem::perms::owner_all);
  EXPECT_FALSE(platform::program_running(folder.file("lorvikcookieget")));

  testing::internal::CaptureStdout();
  readallcookiefile();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(clock.sleptMs, 180000);
  EXPECT_NE(printed.find("检测到Lorvikcookieget未启动"), std::string::npos) << printed;
  for (int i = 0; i < 300 && !folder.exists("started.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(folder.exists("started.txt"));
  ::waitpid(-1, nullptr, WNOHANG);
}

TEST(CookieListsOfEngines, EngineIdsMapToTheirLists) {
  EXPECT_EQ(cookie_list_of_engine(15), 0);
  EXPECT_EQ(cookie_list_of_engine(18), 1);
  EXPECT_EQ(cookie_list_of_engine(20), 2);
  EXPECT_EQ(cookie_list_of_engine(16), -1);
  EXPECT_EQ(cookie_list_of_engine(33), 0);  // the other layouts of the Sina site
  EXPECT_EQ(cookie_list_of_engine(35), 0);
}

}  // namespace

}  // namespace lorvik::collector
