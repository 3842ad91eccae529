#include <gtest/gtest.h>

#include <string>

#include "program_folder.h"
#include "core/process_state.h"
#include "setup/sysconfig_loader.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

std::string config_with(const std::string& children) {
  return "<?xml version=\"1.0\"?>\n<sysconfig>\n<!-- first child -->\n" + children + "</sysconfig>\n";
}

SysConfig read(const std::string& xml) {
  SysConfig config;
  ReadSystemConfigFromText(xml.c_str(), config);
  return config;
}

TEST(SysConfig, ClampsNextPagesAndBatchSize) {
  struct Case {
    int nextpagenum, expectedNext, threads, expectedThreads;
  } cases[] = {{25, 9, 0, 1}, {-3, -3, 16, 15}, {9, 9, 15, 15}, {3, 3, -2, 1}};
  for (const Case& c : cases) {
    SysConfig config =
        read(config_with("<nextpagenum>" + std::to_string(c.nextpagenum) + "</nextpagenum>" +
                         "<FullTextThreadNum>" + std::to_string(c.threads) + "</FullTextThreadNum>"));
    EXPECT_EQ(config.nextpagenum, c.expectedNext) << c.nextpagenum;
    EXPECT_EQ(config.FullTextThreadNum, c.expectedThreads) << c.threads;
  }
}

TEST(SysConfig, CapacitiesBeyondMemoryAreLoweredWithALine) {
  struct Case {
    std::string value;
    int tasks, items;
    bool line;
  } cases[] = {{"2147483647", 10000, 100000, true},
               {"10001", 10000, 10001, true},
               {"10000", 10000, 10000, false},
               {"200", 200, 200, false}};
  for (const Case& c : cases) {
    testing::internal::CaptureStdout();
    SysConfig config = read(config_with("<max_searchtask_num>" + c.value + "</max_searchtask_num>" +
                                        "<maxruleresultcount>" + c.value + "</maxruleresultcount>"));
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(config.max_searchtask_num, c.tasks) << c.value;
    EXPECT_EQ(config.maxruleresultcount, c.items) << c.value;
    EXPECT_EQ(printed.find("max_searchtask_num " + c.value +
                           " is more than fits in memory; 10000 is used.") != std::string::npos,
              c.line)
        << printed;
  }
}

TEST(SysConfig, ProxyListSkipsEmptyPieces) {
  SysConfig config = read(config_with("<webproxylist>10.0.0.1:3128##proxy.example:8080#</webproxylist>"));
  EXPECT_EQ(config.proxyCount, 2);
  ASSERT_EQ(config.proxyList.size(), 100u);
  EXPECT_EQ(config.proxyList[0], "10.0.0.1:3128");
  EXPECT_EQ(config.proxyList[1], "proxy.example:8080");
  EXPECT_EQ(config.proxyList[2], "");
}

TEST(SysConfig, KeysMustFollowEachOther) {
  // timeinterval stands before max_searchtask_num: it is not found and keeps 0, and the search
  // for the later keys goes on from max_searchtask_num.
  SysConfig config =
      read(config_with("<timeinterval>600</timeinterval><max_searchtask_num>50</max_searchtask_num>"
                       "<taskinitruntime>30</taskinitruntime><MinTitleLength>8</MinTitleLength>"
                       "<usagecountserver>counter.example:80</usagecountserver>"
                       "<spreadsheet>none</spreadsheet>"));
  EXPECT_EQ(config.timeinterval, 0);
  EXPECT_EQ(config.max_searchtask_num, 50);
  EXPECT_EQ(config.taskinitruntime, 30);
  EXPECT_EQ(config.MinTitleLength, 8);
  EXPECT_EQ(config.usagecountserver, "counter.example:80");
  EXPECT_EQ(config.spreadsheet, "none");
}

TEST(SysConfig, MicroblogSearchSettingsFollowSpreadsheet) {
  const std::string token(300, 't');
  SysConfig config =
      read(config_with("<spreadsheet>none</spreadsheet>"
                       "<twittersearchurl>https://api.example/2/tweets/search/recent</twittersearchurl>"
                       "<twitterbearertoken>" +
                       token + "</twitterbearertoken>"));
  EXPECT_EQ(config.twittersearchurl, "https://api.example/2/tweets/search/recent");
  EXPECT_EQ(config.twitterbearertoken, token);

  // Before spreadsheet they are not read; absent they stay empty (not configured).
  config = read(config_with("<twittersearchurl>http://x/</twittersearchurl><spreadsheet>none</spreadsheet>"));
  EXPECT_EQ(config.twittersearchurl, "");
  EXPECT_EQ(config.spreadsheet, "none");
  EXPECT_EQ(config.twitterbearertoken, "");
}

TEST(SysConfig, FirstChildIsNeverAKey) {
  SysConfig config =
      read("<sysconfig><listen_port>81</listen_port><max_tcp_conns>5</max_tcp_conns></sysconfig>");
  EXPECT_EQ(config.listen_port, 0);
  EXPECT_EQ(config.max_tcp_conns, 5);
}

TEST(SysConfig, LaterSysconfigElementIsRead) {
  SysConfig config =
      read("<other><a>1</a></other><sysconfig><x/><max_searchtask_num>7</max_searchtask_num></sysconfig>");
  EXPECT_EQ(config.max_searchtask_num, 7);
}

TEST(SysConfig, LongValuesAreCutToTheirFields) {
  std::string longName(300, 'a');
  std::string longProxy(150, 'p');
  SysConfig config = read(config_with("<dbservertype>" + longName + "</dbservertype><webproxylist>" +
                                      longProxy + "#short:1</webproxylist>"));
  EXPECT_EQ(config.dbservertype.size(), 99u);
  EXPECT_EQ(config.proxyList[0].size(), 99u);
  EXPECT_EQ(config.proxyList[1], "short:1");
}

TEST(SysConfig, BadFilesLeaveEveryFieldZero) {
  const char* bad[] = {"", "<sysconfig><max_searchtask_num>5</max_searchtask_num>", "<<<>>>",
                       "<sysconfig attr=></sysconfig>", "just text"};
  for (const char* text : bad) {
    SysConfig config = read(text);
    EXPECT_EQ(config.max_searchtask_num, 0) << text;
    EXPECT_EQ(config.timeinterval, 0) << text;
  }
}

TEST(SysConfig, MissingFileKeepsZeroAndPrintsNothingFatal) {
  TempProgramFolder folder;
  folder.enter();
  reset_globals();
  EXPECT_EQ(InitializeSystemConfig(), 0);
  EXPECT_EQ(processState.cursysconfig.max_searchtask_num, 0);
  reset_globals();
}

}  // namespace

}  // namespace lorvik::collector
