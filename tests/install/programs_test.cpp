// The command line of every program: --help and --version answer at once and do nothing else,
// an unknown option is a usage error, and the collector reports a program folder it cannot use.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "lorvik_version.h"
#include "program_runner.h"

namespace lorvik::test {
namespace {

namespace fs = std::filesystem;

// name=path pairs of the built programs, separated by ";".
std::map<std::string, std::string> built_programs() {
  std::map<std::string, std::string> programs;
  std::stringstream list(LORVIK_BUILT_PROGRAMS);
  std::string entry;
  while (std::getline(list, entry, ';')) {
    const std::size_t equals = entry.find('=');
    if (equals != std::string::npos) programs[entry.substr(0, equals)] = entry.substr(equals + 1);
  }
  return programs;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "lorvik-programs-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  bool empty() const { return fs::is_empty(path); }
  fs::path path;
};

TEST(ProgramCommandLine, HelpVersionAndUnknownOptions) {
  const auto programs = built_programs();
  ASSERT_GE(programs.size(), 6u) << LORVIK_BUILT_PROGRAMS;
  for (const auto& [name, path] : programs) {
    // An empty working folder and home folder: a program that started any work would leave a
    // log, a user folder or a cookie file behind.
    TempDir cwd, home;
    RunSettings settings;
    settings.workingFolder = cwd.path.string();
    settings.environment = plain_environment(home.path.string());
    settings.timeoutSeconds = 20;

    const ProgramRun help = run_program({path, "--help"}, settings);
    EXPECT_EQ(help.exitCode, 0) << name << help.err;
    EXPECT_EQ(help.out.rfind("usage: " + name, 0), 0u) << name << "\n" << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << name;
    EXPECT_EQ(help.err, "") << name;

    const ProgramRun version = run_program({path, "--version"}, settings);
    EXPECT_EQ(version.exitCode, 0) << name << version.err;
    EXPECT_EQ(version.out, name + " " + LORVIK_VERSION + "\n");

    const ProgramRun unknown = run_program({path, "--no-such-option"}, settings);
    EXPECT_EQ(unknown.exitCode, 2) << name << unknown.out << unknown.err;
    EXPECT_NE(unknown.err.find(name + ": unknown option --no-such-option"), std::string::npos) << unknown.err;
    EXPECT_EQ(unknown.out, "") << name;

    EXPECT_TRUE(cwd.empty()) << name << " wrote into its working folder";
    EXPECT_TRUE(home.empty()) << name << " wrote into the home folder";
  }
}

class CollectorFolder : public ::testing::Test {
 protected:
  ProgramRun run(const std::vector<std::string>& args, const fs::path& cwd, bool asNobody = false) {
    std::vector<std::string> argv = {built_programs().at("lorvikmetaspider_excel")};
    argv.insert(argv.end(), args.begin(), args.end());
    RunSettings settings;
    settings.workingFolder = cwd.string();
    settings.environment = plain_environment(home.path.string());
    settings.asNobody = asNobody;
    settings.timeoutSeconds = 30;
    return run_program(argv, settings);
  }

  // A program folder with the built configuration and engines.
  void fill_program_folder(const fs::path& folder) {
    for (const char* name : {"serverconfig.xml", "engine.xml", "engineruleaes.xml", "catetorydicaes.txt",
                             "sitelist.txt", "websiteclassify.txt", "0renwu.xml"})
      fs::copy_file(fs::path(LORVIK_APP_DIR) / name, folder / name, fs::copy_options::overwrite_existing);
  }

  TempDir home;
};

// Without installed data beside it (the build tree), a --folder that is no program folder
// cannot be made into one.
TEST_F(CollectorFolder, FolderOptionWithoutProgramFolderIsAnError) {
  TempDir cwd;
  const ProgramRun result = run({"--folder", (cwd.path / "nothing-here").string()}, cwd.path);
  EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
  EXPECT_NE(result.err.find("nothing-here is not a program folder"), std::string::npos) << result.err;
  EXPECT_TRUE(cwd.empty());
}

// A program folder without log/: the run cannot log and says so with a non-zero exit code.
TEST_F(CollectorFolder, MissingLogFolderFailsTheRun) {
  TempDir folder;
  fill_program_folder(folder.path);
  const ProgramRun result = run({}, folder.path);
  EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
  EXPECT_NE(result.out.find("Error: cannot open file1 log.txt to read."), std::string::npos) << result.out;
}

// An analyst without write access to the program folder (an installed share/lorvik, a folder of
// another user) is told which folder and how to go on, and nothing runs.
TEST_F(CollectorFolder, UnwritableProgramFolderIsReportedWithTheFix) {
  if (!can_run_as_nobody()) GTEST_SKIP() << "needs root to run the collector as the user nobody";
  TempDir folder;
  fill_program_folder(folder.path);
  fs::create_directory(folder.path / "log");
  ::chmod(folder.path.c_str(), 0755);
  ASSERT_EQ(::chown(home.path.c_str(), nobody_uid(), nobody_gid()), 0);
  const ProgramRun result = run({}, folder.path, true);
  EXPECT_EQ(result.exitCode, 1) << result.out << result.err;
  EXPECT_NE(result.err.find("cannot write the program folder " + folder.path.string()), std::string::npos)
      << result.err;
  EXPECT_NE(result.err.find("--folder DIR"), std::string::npos) << result.err;
  EXPECT_TRUE(fs::is_empty(folder.path / "log"));
  EXPECT_FALSE(fs::exists(folder.path / "result"));
}

}  // namespace
}  // namespace lorvik::test
