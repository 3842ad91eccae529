// scripts/run.sh: the demo job runs end to end when 127.0.0.1:18765 is taken, and a demo port
// that is taken is reported before the previous demo folder is touched.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "program_runner.h"

extern char** environ;

namespace lorvik::test {
namespace {

namespace fs = std::filesystem;

// A listening socket on 127.0.0.1:port (0: a free port); closed with the object.
class HeldPort {
 public:
  explicit HeldPort(int wanted) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(wanted));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 1) != 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~HeldPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool held() const { return fd_ >= 0; }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

ProgramRun run_script(const std::vector<std::string>& extraEnvironment) {
  RunSettings settings;
  settings.workingFolder = LORVIK_SOURCE_DIR;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    if (entry.rfind("LORVIK_DEMO_PORT=", 0) != 0 && entry.rfind("LORVIK_BUILD_DIR=", 0) != 0)
      settings.environment.push_back(entry);
  }
  settings.environment.push_back(std::string("LORVIK_BUILD_DIR=") + LORVIK_BINARY_DIR);
  settings.environment.insert(settings.environment.end(), extraEnvironment.begin(), extraEnvironment.end());
  settings.timeoutSeconds = 900;
  return run_program({"/bin/bash", std::string(LORVIK_SOURCE_DIR) + "/scripts/run.sh"}, settings);
}

TEST(RunScript, DemoRunsEndToEndBesideATakenPort) {
  const fs::path demo = fs::path(LORVIK_BINARY_DIR) / "demo";
  fs::create_directories(demo);
  std::ofstream(demo / "previous-demo.txt") << "left from the last demo\n";

  // A demo port that is taken: reported, and the last demo is left as it was.
  HeldPort taken(0);
  ASSERT_TRUE(taken.held());
  const ProgramRun refused = run_script({"LORVIK_DEMO_PORT=" + std::to_string(taken.port())});
  EXPECT_EQ(refused.exitCode, 1) << refused.out << refused.err;
  EXPECT_NE(refused.err.find("could not start on 127.0.0.1:" + std::to_string(taken.port())),
            std::string::npos)
      << refused.err;
  EXPECT_TRUE(fs::exists(demo / "previous-demo.txt"));

  // 18765, the port of the shipped demo engine record, is in use (here or by someone else): the
  // demo takes a free port and runs to its reports.
  HeldPort usual(18765);
  const ProgramRun run = run_script({});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_FALSE(fs::exists(demo / "previous-demo.txt"));
  EXPECT_NE(run.out.find("Demo engine on 127.0.0.1:"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("Demo engine on 127.0.0.1:18765\n"), std::string::npos) << run.out;
  for (const char* report : {"城市交通互联网信息报告_", "定点网站食品安全互联网信息报告_"})
    EXPECT_NE(run.out.find(report), std::string::npos) << report << "\n" << run.out;
  EXPECT_EQ(run.out.find("    0 rows"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Repost lists: "), std::string::npos) << run.out;
}

}  // namespace
}  // namespace lorvik::test
