// The systemd user units of scheduled collection, as systemd reads them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "program_runner.h"

namespace lorvik::test {
namespace {

namespace fs = std::filesystem;

const char* const kUnits[] = {"lorvik-collector.service", "lorvik-collector.timer",
                              "lorvik-collector-restart.path"};

std::string read(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// systemd-analyze checks every setting; a setting it cannot read is only a message, so the test
// wants no output at all. The units made for the build tree start the collector of app/.
TEST(SystemdUnits, SystemdAcceptsThem) {
  const fs::path analyze = "/usr/bin/systemd-analyze";
  if (!fs::exists(analyze)) GTEST_SKIP() << "systemd-analyze is not installed";
  std::string pattern = (fs::temp_directory_path() / "lorvik-units-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  RunSettings settings;
  settings.workingFolder = LORVIK_UNIT_DIR;
  settings.environment = plain_environment(pattern);
  settings.environment.push_back("XDG_RUNTIME_DIR=" + pattern);
  settings.environment.push_back("SYSTEMD_LOG_LEVEL=notice");
  std::vector<std::string> argv = {analyze.string(), "--user", "verify"};
  for (const char* unit : kUnits) argv.push_back(unit);
  const ProgramRun result = run_program(argv, settings);
  fs::remove_all(pattern);
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_EQ(result.out + result.err, "");
  // The units made for the build tree start the collector of app/ (the installed ones, bin/'s).
  const std::string service = read(fs::path(LORVIK_UNIT_DIR) / "lorvik-collector.service");
  EXPECT_NE(service.find(std::string(LORVIK_APP_DIR) + "/lorvikmetaspider_excel"), std::string::npos)
      << service;
}

// The cron line of systems without systemd, run by the shell as cron would, with a stand-in
// collector that asks for a restart twice (and, like the real one, removes the flag as it starts).
TEST(CronLine, RestartsOnTheFlagAndSkipsWhileARunHoldsTheLock) {
  if (!fs::exists("/usr/bin/flock") || !fs::exists("/bin/sh")) GTEST_SKIP() << "needs flock and sh";
  std::string line;
  {
    std::istringstream cron(read(LORVIK_CRON_FILE));
    for (std::string l; std::getline(cron, l);)
      if (!l.empty() && l[0] != '#') line = l;
  }
  // Five time fields, then the command.
  std::size_t at = 0;
  for (int field = 0; field < 5; ++field) at = line.find(' ', line.find_first_not_of(' ', at));
  ASSERT_NE(at, std::string::npos) << line;
  const std::string command = line.substr(at + 1);
  EXPECT_NE(read(std::string(LORVIK_SOURCE_DIR) + "/docs/USER.md").find("\n" + line + "\n"),
            std::string::npos)
      << "the guide shows another cron line than " << LORVIK_CRON_FILE;

  std::string pattern = (fs::temp_directory_path() / "lorvik-cron-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path home = pattern;
  fs::create_directories(home / "bin");
  fs::create_directories(home / ".local/share/lorvik");
  const fs::path collector = home / "bin/lorvikmetaspider_excel";
  std::ofstream(collector) << "#!/bin/sh\n"
                              "flag=\"$HOME/.local/share/lorvik/restart.flg\"\n"
                              "rm -f \"$flag\"\n"
                              "echo run >> \"$HOME/runs\"\n"
                              "[ $(wc -l < \"$HOME/runs\") -lt 3 ] && touch \"$flag\"\n"
                              "exit 0\n";
  fs::permissions(collector, fs::perms::owner_all);
  RunSettings settings;
  settings.workingFolder = pattern;
  settings.environment = {"PATH=" + (home / "bin").string() + ":/usr/bin:/bin", "HOME=" + pattern};
  const ProgramRun result = run_program({"/bin/sh", "-c", command}, settings);
  EXPECT_EQ(result.exitCode, 0) << result.out << result.err;
  EXPECT_EQ(read(home / "runs"), "run\nrun\nrun\n");
  EXPECT_FALSE(fs::exists(home / ".local/share/lorvik/restart.flg"));

  // While another run holds the lock, the line starts nothing.
  fs::remove(home / "runs");
  const ProgramRun locked = run_program(
      {"/usr/bin/flock", (home / ".lorvik-collector.lock").string(), "/bin/sh", "-c", command}, settings);
  EXPECT_EQ(locked.exitCode, 1) << locked.out << locked.err;
  EXPECT_FALSE(fs::exists(home / "runs"));
  fs::remove_all(home);
}

}  // namespace
}  // namespace lorvik::test
