// The options of every program: what runs, what ends with 0 (--help, --version) and what is a
// usage error (exit code 2), and the values that reach the program.
#include "program_options.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lorvik_version.h"

namespace lorvik {
namespace {

// The options of a typical program, parsed from one command line.
struct Parsed {
  std::optional<int> exitCode;
  bool once = false;
  std::string folder;
  long long interval = 300;
  std::vector<std::string> files;
  std::string out, err;
};

Parsed parse(std::vector<std::string> args, ProgramOptions::Unknown unknown = ProgramOptions::Unknown::Reject,
             std::size_t minFiles = 0, std::size_t maxFiles = 3) {
  Parsed p;
  ProgramOptions options("prog", "Does things.");
  options.flag("--once", "one round", p.once);
  options.value("--folder", "DIR", "where", p.folder);
  options.number("--interval", "SECONDS", "how often", 1, 86400, p.interval);
  options.operands("FILE...", minFiles, maxFiles, p.files);
  args.insert(args.begin(), "prog");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  p.exitCode = options.parse(static_cast<int>(args.size()), argv.data(), unknown);
  p.out = testing::internal::GetCapturedStdout();
  p.err = testing::internal::GetCapturedStderr();
  return p;
}

TEST(ProgramOptions, CommandLinesThatRun) {
  struct Case {
    std::vector<std::string> args;
    bool once;
    std::string folder;
    long long interval;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {{}, false, "", 300, {}},
      {{"--once"}, true, "", 300, {}},
      {{"--folder", "/x y"}, false, "/x y", 300, {}},
      {{"--folder=/a=b"}, false, "/a=b", 300, {}},
      {{"--interval", "60", "a.txt"}, false, "", 60, {"a.txt"}},
      {{"a", "--once", "b"}, true, "", 300, {"a", "b"}},
      {{"--", "--once", "-"}, false, "", 300, {"--once", "-"}},
      {{"--folder", "--once"}, false, "--once", 300, {}},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.args);
    const std::string line = testing::PrintToString(c.args);
    EXPECT_FALSE(p.exitCode.has_value()) << line << p.err;
    EXPECT_EQ(p.once, c.once) << line;
    EXPECT_EQ(p.folder, c.folder) << line;
    EXPECT_EQ(p.interval, c.interval) << line;
    EXPECT_EQ(p.files, c.files) << line;
    EXPECT_EQ(p.out + p.err, "") << line;
  }
}

TEST(ProgramOptions, UsageErrorsEndWithTwoAndSayWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
      {{"--folder"}, "--folder needs a value (DIR)"},
      {{"--once=yes"}, "--once takes no value"},
      {{"--interval", "0"}, "bad value for --interval: 0"},
      {{"--interval", "12s"}, "bad value for --interval: 12s"},
      {{"--interval", "-5"}, "bad value for --interval: -5"},
      {{"--interval", "86401"}, "bad value for --interval: 86401"},
      {{"--interval", "99999999999999999999999"}, "bad value for --interval"},
      {{"a", "b", "c", "d"}, "too many arguments"},
  };
  for (const Case& c : cases) {
    const Parsed p = parse(c.args);
    const std::string line = testing::PrintToString(c.args);
    EXPECT_EQ(p.exitCode, std::optional<int>(2)) << line;
    EXPECT_NE(p.err.find("prog: " + c.message), std::string::npos) << line << "\n" << p.err;
    EXPECT_NE(p.err.find("Try 'prog --help'"), std::string::npos) << line;
    EXPECT_EQ(p.out, "") << line;
  }
  const Parsed missing = parse({}, ProgramOptions::Unknown::Reject, 1);
  EXPECT_EQ(missing.exitCode, std::optional<int>(2));
  EXPECT_NE(missing.err.find("missing FILE..."), std::string::npos) << missing.err;
}

TEST(ProgramOptions, HelpAndVersionEndWithZeroBeforeAnythingElse) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"--once", "--help", "--bogus"}, {"a", "b", "c", "d", "--help"}}) {
    const Parsed p = parse(args);
    EXPECT_EQ(p.exitCode, std::optional<int>(0)) << testing::PrintToString(args);
    EXPECT_EQ(p.out.rfind("usage: prog [--once] [--folder DIR] [--interval SECONDS] FILE...\n", 0), 0u)
        << p.out;
    EXPECT_NE(p.out.find("Does things."), std::string::npos);
    for (const char* row :
         {"  --once ", "  --folder DIR ", "  --interval SECONDS ", "  -h, --help ", "  --version "})
      EXPECT_NE(p.out.find(row), std::string::npos) << row << "\n" << p.out;
    EXPECT_EQ(p.err, "");
  }
  const Parsed version = parse({"--version"});
  EXPECT_EQ(version.exitCode, std::optional<int>(0));
  EXPECT_EQ(version.out, std::string("prog ") + LORVIK_VERSION + "\n");
}

// The window program lets Qt take its single-dash options first, then checks the rest strictly.
TEST(ProgramOptions, SingleDashOptionsCanBeLeftToAToolkit) {
  const ProgramOptions::Unknown lenient = ProgramOptions::Unknown::IgnoreSingleDash;
  const Parsed qt = parse({"-platform", "offscreen", "--folder", "f"}, lenient, 0, 0);
  EXPECT_FALSE(qt.exitCode.has_value()) << qt.err;
  EXPECT_EQ(qt.folder, "f");
  EXPECT_EQ(parse({"-platform", "offscreen", "--help"}, lenient).exitCode, std::optional<int>(0));
  EXPECT_EQ(parse({"--bogus"}, lenient).exitCode, std::optional<int>(2));
}

}  // namespace
}  // namespace lorvik
