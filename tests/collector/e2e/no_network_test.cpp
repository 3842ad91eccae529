// The real collector when no request gets through: a host name that does not resolve, a port
// that refuses, a port that takes the connection and never answers. Every failed request is
// logged with its cause, the group ends with the engine's line, and the run ends with the likely
// cause and its own exit code instead of announcing reports.
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "e2e_program_folder.h"
#include "local_servers.h"
#include "run_capture.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

constexpr int kNothingFetched = 5;

struct NoNetworkCase {
  const char* name;
  std::string host;  // of the engine record
  int port;
  std::string cause;     // the cause's short name in the engine line and the end message
  std::string logCause;  // what the run log says for every failed request
};

// A run in a fresh program folder against one engine record at the case's address.
CapturedRun run_against(const TempProgramFolder& folder, const NoNetworkCase& c) {
  e2e::EngineRecord engine;
  engine.id = 9;
  engine.port = c.port;
  engine.host = c.host;
  e2e::write_engines(folder, {engine});
  e2e::Settings settings;
  settings.nextPages = 1;
  settings.mainTextFlag = 0;
  // The silent port costs a second per request; the others get room on a busy machine.
  settings.fetchTimeout = c.cause == "超时" ? 1 : 10;
  e2e::write_config(folder, settings);
  e2e::write_tasks(folder, {e2e::task(2, "甲任务", "甲任务")});
  return run_and_capture({LORVIK_COLLECTOR_PROGRAM}, folder.path(), 60);
}

std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(NoNetwork, EveryCauseIsNamedAndTheRunFails) {
  std::atomic<bool> release{false};
  RawServer silent([&release](int, const std::string&) { hold_open(release, 20000); });
  const NoNetworkCase cases[] = {
      {"resolver", "nonexistent.invalid", 80, "无法解析主机名", "\t\t原因：无法解析主机名"},
      {"refused", "127.0.0.1", unused_port(), "连接被拒绝", "\t\t原因：连接被拒绝"},
      {"silent", "127.0.0.1", silent.port(), "超时", "\t\t原因：超时"},
  };
  for (const NoNetworkCase& c : cases) {
    SCOPED_TRACE(c.name);
    TempProgramFolder folder(true);
    CapturedRun result = run_against(folder, c);
    ASSERT_FALSE(result.timedOut) << result.output;
    EXPECT_EQ(result.exitCode, kNothingFetched) << result.output;

    // The group's line for the engine: two requests (first and next page), both failed.
    EXPECT_NE(result.output.find("本组各引擎的请求："), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("演示搜索：成功0次，失败2次（主要原因：" + c.cause + "）"),
              std::string::npos)
        << result.output;
    // The end names the likely cause and says what to check; no reports are announced.
    EXPECT_NE(result.output.find("本次运行没有一个请求成功（2次请求全部失败）"), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find("最可能的原因：" + c.cause + "\n"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("采集完成"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("\n程序结束!\n"), std::string::npos) << result.output;

    // The log has the cause of each failed request next to its address.
    const std::string log = e2e::run_log(folder);
    EXPECT_EQ(occurrences(log, "网页获取失败：" + c.host + ":" + std::to_string(c.port) + "/s?"), 2u) << log;
    EXPECT_EQ(occurrences(log, c.logCause), 2u) << log;
    EXPECT_NE(log.find("本次运行没有一个请求成功"), std::string::npos);
  }
  release = true;
}

// One engine that answers and one that cannot be reached: each gets its own line, and the run
// ends as usual because something came back.
TEST(NoNetwork, OneAnsweringEngineKeepsTheRunSuccessful) {
  TempProgramFolder folder(true);
  LocalHttpServer answering([](httplib::Server& s) {
    s.Get("/s", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<html><body>" + std::string(200, ' ') + "no results</body></html>", "text/html");
    });
  });
  e2e::EngineRecord up;
  up.id = 9;
  up.port = answering.port();
  e2e::EngineRecord down;
  down.id = 30;
  down.name = "演示搜索乙";
  down.host = "nonexistent.invalid";
  down.port = 80;
  e2e::write_engines(folder, {up, down});
  e2e::Settings settings;
  settings.nextPages = 0;
  settings.mainTextFlag = 0;
  settings.fetchTimeout = 2;
  e2e::write_config(folder, settings);
  e2e::write_tasks(folder, {e2e::task(2, "甲任务", "甲任务")});
  CapturedRun result = run_and_capture({LORVIK_COLLECTOR_PROGRAM}, folder.path(), 60);
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitCode, 0) << result.output;
  EXPECT_NE(result.output.find("演示搜索：成功1次，失败0次\n"), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("演示搜索乙：成功0次，失败1次（主要原因：无法解析主机名）"), std::string::npos)
      << result.output;
  EXPECT_EQ(result.output.find("本次运行没有一个请求成功"), std::string::npos);
  EXPECT_NE(result.output.find("采集完成"), std::string::npos) << result.output;
}

}  // namespace

}  // namespace lorvik::collector
