// The Debian package: cpack builds lorvik_<version>_<arch>.deb, it holds the installed layout
// under /usr with its run-time dependencies declared, and lintian finds no error in it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lorvik_version.h"
#include "program_runner.h"

namespace lorvik::test {
namespace {

namespace fs = std::filesystem;

class DebianPackage : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "lorvik-package-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = new fs::path(pattern);
    RunSettings settings;
    settings.workingFolder = pattern;
    settings.environment = plain_environment(pattern);
    settings.timeoutSeconds = 600;
    const ProgramRun cpack =
        run_program({LORVIK_CPACK_COMMAND, "-G", "DEB", "--config",
                     std::string(LORVIK_BINARY_DIR) + "/CPackConfig.cmake", "-B", pattern},
                    settings);
    ASSERT_EQ(cpack.exitCode, 0) << cpack.out << cpack.err;
    for (const auto& entry : fs::directory_iterator(pattern))
      if (entry.path().extension() == ".deb") *package_ = entry.path();
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*root_, ignored);
    delete root_;
    root_ = nullptr;
  }

  static ProgramRun tool(const std::vector<std::string>& argv) {
    RunSettings settings;
    settings.workingFolder = root_->string();
    settings.environment = plain_environment(root_->string());
    settings.timeoutSeconds = 300;
    return run_program(argv, settings);
  }

  static fs::path* root_;
  static fs::path* package_;
};

fs::path* DebianPackage::root_ = nullptr;
fs::path* DebianPackage::package_ = new fs::path;

TEST_F(DebianPackage, NamedAfterVersionAndArchitecture) {
  ASSERT_FALSE(package_->empty());
  const ProgramRun arch = tool({"/usr/bin/dpkg", "--print-architecture"});
  std::string architecture = arch.out.substr(0, arch.out.find('\n'));
  EXPECT_EQ(package_->filename().string(),
            std::string("lorvik_") + LORVIK_VERSION + "_" + architecture + ".deb");
}

TEST_F(DebianPackage, HoldsTheLayoutAndItsDependencies) {
  ASSERT_FALSE(package_->empty());
  const ProgramRun contents = tool({"/usr/bin/dpkg-deb", "-c", package_->string()});
  ASSERT_EQ(contents.exitCode, 0) << contents.err;
  std::set<std::string> files;
  std::istringstream lines(contents.out);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t at = line.find(" ./");
    if (at != std::string::npos) files.insert(line.substr(at + 2));
  }
  for (const char* file :
       {"/usr/bin/lorvikmetaspider_excel", "/usr/bin/lorvikcookieget", "/usr/bin/shp-extract",
        "/usr/bin/twe-keywords", "/usr/lib/lorvik/libLorvikSHP.so", "/usr/lib/lorvik/libLorvikTWE.so",
        "/usr/lib/lorvik/liblorvikwebsiteclassify.so", "/usr/share/lorvik/engineruleaes.xml",
        "/usr/share/lorvik/serverconfig.xml", "/usr/share/lorvik/dict/chngbk.dct",
        "/usr/share/doc/lorvik/copyright", "/usr/share/doc/lorvik/changelog.gz",
        "/usr/share/applications/lorvikmain.desktop", "/usr/share/icons/hicolor/scalable/apps/lorvikmain.svg",
        "/usr/lib/systemd/user/lorvik-collector.timer"})
    EXPECT_TRUE(files.count(file)) << file;
  for (const std::string& file : files)
    EXPECT_TRUE(file.rfind("/usr/", 0) == 0 || file == "/" || file == "/usr/") << file;

#ifdef LORVIK_WITH_TASK_MANAGER
  EXPECT_TRUE(files.count("/usr/bin/lorvikmain"));
  const std::vector<std::string> needed = {"libc6", "libcurl4", "libssl3", "libqt6widgets6"};
#else
  const std::vector<std::string> needed = {"libc6", "libcurl4", "libssl3"};
#endif
  const ProgramRun depends = tool({"/usr/bin/dpkg-deb", "-f", package_->string(), "Depends"});
  for (const std::string& package : needed)
    EXPECT_NE(depends.out.find(package), std::string::npos) << package << " missing in " << depends.out;
}

TEST_F(DebianPackage, LintianFindsNoError) {
  if (!fs::exists("/usr/bin/lintian"))
    GTEST_SKIP() << "lintian is not installed (scripts/setup.sh installs it)";
  ASSERT_FALSE(package_->empty());
  const ProgramRun lintian = tool({"/usr/bin/lintian", "--tag-display-limit", "0", package_->string()});
  std::istringstream lines(lintian.out);
  for (std::string line; std::getline(lines, line);) EXPECT_NE(line.rfind("E: ", 0), 0u) << line;
  // lintian exits 1 on errors (and only warnings are allowed here).
  EXPECT_EQ(lintian.exitCode, 0) << lintian.out << lintian.err;
}

}  // namespace
}  // namespace lorvik::test
