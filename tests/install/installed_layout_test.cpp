// `cmake --install` with a staging folder (DESTDIR) and prefix /usr: what lands where, that the
// installed programs run from there, and a whole demo job of the installed collector run by an
// unprivileged user whose home is a temporary folder, which writes only into that user's folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "demo_engine.h"
#include "lorvik_version.h"
#include "program_runner.h"

namespace lorvik::test {
namespace {

namespace fs = std::filesystem;

#ifdef LORVIK_WITH_TASK_MANAGER
constexpr bool kWithTaskManager = true;
#else
constexpr bool kWithTaskManager = false;  // a build without the window program
#endif

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// Rewrites a file in place, so that its owner and mode stay as the program made them.
void rewrite(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Path, size, mode and change time of everything below root.
std::map<std::string, std::string> snapshot(const fs::path& root) {
  std::map<std::string, std::string> entries;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    entries[fs::relative(entry.path(), root).string()] =
        std::to_string(st.st_size) + " " + std::to_string(st.st_mode) + " " +
        std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
  }
  return entries;
}

unsigned mode_of(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
}

class InstalledLayout : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string pattern = (fs::temp_directory_path() / "lorvik-install-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = new fs::path(pattern);
    // Everyone may walk into the staging folder, as into /usr.
    ::chmod(root_->c_str(), 0755);
    RunSettings settings;
    settings.environment = plain_environment(root_->string());
    settings.environment.push_back("DESTDIR=" + (*root_ / "stage").string());
    settings.timeoutSeconds = 300;
    const ProgramRun install =
        run_program({LORVIK_CMAKE_COMMAND, "--install", LORVIK_BINARY_DIR, "--prefix", "/usr"}, settings);
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
  }
  static void TearDownTestSuite() {
    std::error_code ignored;
    fs::remove_all(*root_, ignored);
    delete root_;
    root_ = nullptr;
  }

  static fs::path stage() { return *root_ / "stage"; }
  static fs::path usr() { return stage() / "usr"; }

  static fs::path* root_;
};

fs::path* InstalledLayout::root_ = nullptr;

TEST_F(InstalledLayout, EverythingUnderBinLibAndShare) {
  std::set<std::string> top;
  for (const auto& entry : fs::directory_iterator(stage())) top.insert(entry.path().filename().string());
  EXPECT_EQ(top, std::set<std::string>{"usr"});
  std::set<std::string> prefixRoot;
  for (const auto& entry : fs::directory_iterator(usr())) prefixRoot.insert(entry.path().filename().string());
  EXPECT_EQ(prefixRoot, (std::set<std::string>{"bin", "lib", "share"}));

  std::vector<std::string> expected = {"bin/lorvikmetaspider_excel",
                                       "bin/shp-extract",
                                       "bin/twe-keywords",
                                       "bin/lorvikcookieget",
                                       "bin/lorvik-demo-engine",
                                       "lib/lorvik/libLorvikSHP.so",
                                       "lib/lorvik/libLorvikTWE.so",
                                       "lib/lorvik/liblorvikwebsiteclassify.so",
                                       "share/lorvik/serverconfig.xml",
                                       "share/lorvik/engine.xml",
                                       "share/lorvik/engineruleaes.xml",
                                       "share/lorvik/catetorydicaes.txt",
                                       "share/lorvik/0renwu.xml",
                                       "share/lorvik/sitelist.txt",
                                       "share/lorvik/websiteclassify.txt",
                                       "share/lorvik/dict/chngbk.dct",
                                       "share/lorvik/dict/ccfgbk.dat",
                                       "share/lorvik/dict/cwfgbk.dat",
                                       "share/lorvik/dict/userdict.txt",
                                       "share/lorvik/dict/userstop.txt",
                                       "share/lorvik/USER.md",
                                       "share/doc/lorvik/copyright",
                                       "share/doc/lorvik/changelog.gz",
                                       "share/doc/lorvik/examples/lorvik-collector.cron",
                                       "share/applications/lorvikmain.desktop",
                                       "share/icons/hicolor/scalable/apps/lorvikmain.svg",
                                       "lib/systemd/user/lorvik-collector.service",
                                       "lib/systemd/user/lorvik-collector.timer",
                                       "lib/systemd/user/lorvik-collector-restart.path",
                                       "share/man/man1/lorvikmetaspider_excel.1.gz",
                                       "share/man/man1/lorvikcookieget.1.gz"};
  if (kWithTaskManager) expected.push_back("bin/lorvikmain");
  for (const std::string& file : expected) EXPECT_TRUE(fs::is_regular_file(usr() / file)) << file;
  for (const char* program : {"lorvikmetaspider_excel", "lorvikcookieget"})
    EXPECT_EQ(mode_of(usr() / "bin" / program), 0755u) << program;
  EXPECT_EQ(mode_of(usr() / "share/lorvik/serverconfig.xml"), 0644u);

  // The shipped data is the data of the sources, not what a build tree's app/ may hold by now.
  EXPECT_NE(read(usr() / "share/lorvik/0renwu.xml").find("<RECORDS"), std::string::npos);
  EXPECT_EQ(read(usr() / "share/lorvik/engineruleaes.xml"),
            read(fs::path(LORVIK_APP_DIR) / "engineruleaes.xml"));
  const std::string service = read(usr() / "lib/systemd/user/lorvik-collector.service");
  EXPECT_NE(service.find(" /usr/bin/lorvikmetaspider_excel"), std::string::npos) << service;
}

// Each program runs from the staging folder: the run path finds the libraries in lib/lorvik.
TEST_F(InstalledLayout, ProgramsRunFromTheLayout) {
  std::vector<std::string> programs = {"lorvikmetaspider_excel", "shp-extract", "twe-keywords",
                                       "lorvikcookieget", "lorvik-demo-engine"};
  if (kWithTaskManager) programs.push_back("lorvikmain");
  for (const std::string& program : programs) {
    RunSettings settings;
    settings.environment = plain_environment(root_->string());
    const ProgramRun run = run_program({(usr() / "bin" / program).string(), "--version"}, settings);
    EXPECT_EQ(run.exitCode, 0) << program << run.err;
    EXPECT_EQ(run.out, program + " " + LORVIK_VERSION + "\n") << run.err;
  }
}

// The installed keyword front finds the installed dictionary from any folder.
TEST_F(InstalledLayout, KeywordFrontFindsTheInstalledDictionary) {
  const fs::path text = *root_ / "text.txt";
  rewrite(text, "城市地铁建设加快推进，地铁线路覆盖更多居民区。地铁建设带动城市发展。");
  RunSettings settings;
  settings.environment = plain_environment(root_->string());
  settings.workingFolder = root_->string();
  const ProgramRun run = run_program(
      {(usr() / "bin/twe-keywords").string(), "-n", "3", "--encoding", "UTF-8", text.string()}, settings);
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("地铁"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("fingerprint"), std::string::npos) << run.out;
}

class InstalledDemoJob : public InstalledLayout {
 protected:
  void SetUp() override {
    if (!can_run_as_nobody()) GTEST_SKIP() << "needs root to run the installed collector as the user nobody";
    home = *root_ / "home-nobody";
    fs::create_directories(home);
    ASSERT_EQ(::chown(home.c_str(), nobody_uid(), nobody_gid()), 0);
    ::chmod(home.c_str(), 0700);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(home, ignored);
  }

  ProgramRun collector(const std::vector<std::string>& args, const fs::path& cwd) {
    std::vector<std::string> argv = {(usr() / "bin/lorvikmetaspider_excel").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    RunSettings settings;
    settings.workingFolder = cwd.string();
    settings.environment = plain_environment(home.string());
    settings.asNobody = true;
    settings.timeoutSeconds = 120;
    return run_program(argv, settings);
  }

  fs::path home;
};

TEST_F(InstalledDemoJob, UnprivilegedUserRunsTheDemoJobInTheirOwnFolder) {
  const auto installed = snapshot(stage());
  const fs::path folder = home / ".local/share/lorvik";

  // First start: the user's folder is made from the installed data; the shipped task list has
  // no enabled task, so the run ends at once.
  const ProgramRun first = collector({}, home);
  EXPECT_EQ(first.exitCode, 0) << first.out << first.err;
  ASSERT_TRUE(fs::is_regular_file(folder / "serverconfig.xml")) << first.out << first.err;
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_EQ(mode_of(folder / "serverconfig.xml"), 0600u);
  EXPECT_EQ(mode_of(folder / "engine.xml"), 0600u);
  EXPECT_TRUE(fs::exists(folder / ".shipped-files"));

  // The demo job: the demo engine on a free port, two tasks of engine type 5, short waits.
  demo::DemoEngineOptions options;
  options.port = 0;
  options.pages = 2;
  options.itemsPerPage = 10;
  // In article bodies only: a task that content-matches it gets rows only when the installed
  // collector found the main-text library in lib/lorvik.
  options.bodyOnlyWord = "\xc0\xb6\xbe\xa8\xbc\xc6\xbb\xae";  // 蓝鲸计划 in GBK
  demo::DemoEngine engine(options);
  ASSERT_TRUE(engine.start()) << engine.error();
  std::string engines = read(folder / "engine.xml");
  ASSERT_NE(engines.find("127.0.0.1:18765"), std::string::npos);
  rewrite(folder / "engine.xml",
          std::regex_replace(engines, std::regex("127\\.0\\.0\\.1:18765"), engine.address()));
  std::string config = read(folder / "serverconfig.xml");
  for (const auto& [tag, value] : std::map<std::string, std::string>{{"timeinterval", "0"},
                                                                     {"taskinitruntime", "0"},
                                                                     {"taskthreshold", "0"},
                                                                     {"nextpagenum", "1"},
                                                                     {"spreadsheet", "none"}})
    config = std::regex_replace(config, std::regex("<" + tag + ">[^<]*</" + tag + ">"),
                                "<" + tag + ">" + value + "</" + tag + ">");
  rewrite(folder / "serverconfig.xml", config);
  rewrite(
      folder / "0renwu.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n"
      "<RECORD><ID>2</ID><TOPICNAME>城市交通</TOPICNAME><ENGINETYPE>5</ENGINETYPE><TOPICTEXT>交通 "
      "拥堵#地铁</TOPICTEXT><GATHERTYPE>0</GATHERTYPE><STATE>1</STATE><FILTERDICT></FILTERDICT>"
      "<GATHERDAYNUM>7</GATHERDAYNUM><SEARCHFIELD>1</SEARCHFIELD></RECORD>\n"
      "<RECORD><ID>3</ID><TOPICNAME>食品安全</TOPICNAME><ENGINETYPE>5</ENGINETYPE><TOPICTEXT>食品 "
      "安全</TOPICTEXT><GATHERTYPE>0</GATHERTYPE><STATE>1</STATE><FILTERDICT></FILTERDICT>"
      "<GATHERDAYNUM>30</GATHERDAYNUM><SEARCHFIELD>2</SEARCHFIELD></RECORD>\n"
      "<RECORD><ID>4</ID><TOPICNAME>正文任务</TOPICNAME><ENGINETYPE>5</ENGINETYPE><TOPICTEXT>交通</TOPICTEXT>"
      "<GATHERTYPE>0</GATHERTYPE><STATE>1</STATE><FILTERDICT>蓝鲸计划</FILTERDICT>"
      "<GATHERDAYNUM>7</GATHERDAYNUM><SEARCHFIELD>2</SEARCHFIELD></RECORD>\n"
      "</RECORDS>\n");

  const ProgramRun run = collector({}, home);
  engine.stop();
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_FALSE(run.timedOut);
  EXPECT_GT(engine.stats().requests, 0) << demo::stats_text(engine.stats());

  // The three reports, each with rows, and a run log, all in the user's folder.
  std::set<std::string> reports;
  for (const auto& entry : fs::directory_iterator(folder / "result")) {
    if (entry.path().extension() != ".xls") continue;
    const std::string name = entry.path().filename().string();
    reports.insert(name.substr(0, name.find("互联网信息报告_")));
    EXPECT_NE(read(entry.path()).find("<td height='19'"), std::string::npos) << name;
  }
  EXPECT_EQ(reports, (std::set<std::string>{"城市交通", "食品安全", "正文任务"})) << run.out;
  EXPECT_FALSE(fs::is_empty(folder / "log"));

  // Nothing of the installation changed, and nothing outside the user's folder was written.
  EXPECT_EQ(snapshot(stage()), installed);
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(home)) {
    const std::string relative = fs::relative(entry.path(), home).string();
    const bool inFolder = relative.rfind(".local/share/lorvik", 0) == 0;
    EXPECT_TRUE(inFolder || relative == ".local" || relative == ".local/share") << relative;
    struct stat st {};
    ::lstat(entry.path().c_str(), &st);
    EXPECT_EQ(st.st_uid, nobody_uid()) << relative;
  }
}

TEST_F(InstalledDemoJob, FolderOptionAndTheInstalledDataFolderItself) {
  // --folder: another folder of the user's, made the same way.
  const ProgramRun other = collector({"--folder", (home / "team").string()}, home);
  EXPECT_EQ(other.exitCode, 0) << other.out << other.err;
  EXPECT_TRUE(fs::is_regular_file(home / "team/engine.xml"));
  EXPECT_EQ(mode_of(home / "team"), 0700u);
  EXPECT_FALSE(fs::exists(home / ".local"));

  // Started inside the installed data folder (a program folder nobody may write): a message
  // with the folder and the way out, a failing exit code, and nothing written.
  const auto installed = snapshot(stage());
  const ProgramRun inData = collector({}, usr() / "share/lorvik");
  EXPECT_EQ(inData.exitCode, 1) << inData.out << inData.err;
  EXPECT_NE(inData.err.find("cannot write the program folder " + (usr() / "share/lorvik").string()),
            std::string::npos)
      << inData.err;
  EXPECT_NE(inData.err.find("--folder DIR"), std::string::npos);
  EXPECT_EQ(snapshot(stage()), installed);
}

// The installed task manager, started as the user, works in the user's folder: it makes it on
// its first start (the window then stays open until the test ends it).
TEST_F(InstalledDemoJob, TaskManagerMakesTheUserFolder) {
  if (!kWithTaskManager) GTEST_SKIP() << "built without the task manager";
  RunSettings settings;
  settings.workingFolder = home.string();
  settings.environment = plain_environment(home.string());
  settings.environment.push_back("QT_QPA_PLATFORM=offscreen");
  settings.asNobody = true;
  settings.timeoutSeconds = 10;
  const ProgramRun window = run_program({(usr() / "bin/lorvikmain").string()}, settings);
  EXPECT_TRUE(window.timedOut) << "the window program ended by itself: " << window.exitCode << "\n"
                               << window.err;
  const fs::path folder = home / ".local/share/lorvik";
  EXPECT_TRUE(fs::is_regular_file(folder / "0renwu.xml")) << window.err;
  EXPECT_TRUE(fs::is_regular_file(folder / "USER.md")) << "the help button shows the guide from there";
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_EQ(mode_of(folder / "engine.xml"), 0600u);
}

}  // namespace
}  // namespace lorvik::test
