#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/folder_lock.h"
#include "platform/process.h"
#include "fixed_clock.h"
#include "program_folder.h"

namespace lorvik::platform {

using namespace lorvik::test;

namespace {

TEST(Encoding, CharactersWithoutAGbkFormAreReplacedNotFatal) {
  // 镕 and 喆 are GBK but not GB2312; the emoji has no GBK form at all.
  const std::string utf8Text = "朱镕基 喆 \xF0\x9F\x98\x80 end";
  std::string gbkText;
  EXPECT_TRUE(platform::convert_charset("UTF-8", "GBK", utf8Text, gbkText));
  EXPECT_EQ(platform::gbk_to_utf8(gbkText), "朱镕基 喆 ? end");
}

TEST(Encoding, TheEuroSignHasItsCodePageFormAndOnlyCharactersOutsideGbkBecomeQuestionMarks) {
  const std::string gbkText = platform::utf8_to_gbk("价格€5，\xF0\x9F\x98\x80好");
  EXPECT_EQ(gbkText.substr(4, 2),
            "\x80"
            "5");
  EXPECT_EQ(platform::gbk_to_utf8(gbkText), "价格€5，?好");
}

TEST(Encoding, MalformedInputIsReportedStrictAndPassedOverLenient) {
  const std::string broken = std::string("ab\xFF") + "cd";
  std::string out;
  EXPECT_FALSE(platform::convert_charset("UTF-8", "GBK", broken, out));
  EXPECT_EQ(out, "ab");
  EXPECT_EQ(platform::utf8_to_gbk(broken), "ab?cd");
  EXPECT_FALSE(platform::convert_charset("NO-SUCH-CHARSET", "GBK", "x", out));
}

TEST(FileSystem, GbkNamesBecomeUtf8OnDisk) {
  TempProgramFolder folder;
  const std::string gbkName = folder.path() + "/" + test::gbk("转载文章") + "/a";
  ASSERT_TRUE(platform::make_directories(gbkName));
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() + "/转载文章/a"));
  EXPECT_TRUE(platform::write_file_atomically(gbkName + "/" + test::gbk("报告.xls"), "content"));
  EXPECT_EQ(folder.read("转载文章/a/报告.xls"), "content");
  EXPECT_TRUE(platform::remove_file(gbkName + "/" + test::gbk("报告.xls")));
  EXPECT_FALSE(platform::remove_file(gbkName + "/" + test::gbk("报告.xls")));
}

TEST(FileSystem, FailedAtomicWriteKeepsTheOldFile) {
  TempProgramFolder folder;
  folder.write("report.xls", "old");
  // A folder cannot be written as a file: the old content stays and no temporary file is left.
  EXPECT_FALSE(platform::write_file_atomically(folder.path() + "/missing-folder/report.xls", "new"));
  EXPECT_EQ(folder.read("report.xls"), "old");
  EXPECT_TRUE(platform::write_file_atomically(folder.file("report.xls"), "new"));
  EXPECT_EQ(folder.read("report.xls"), "new");
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

// A temporary of this process's name left behind (a killed run whose number came round again)
// is replaced, alone and in a batch, and does not stay.
TEST(FileSystem, AStaleTemporaryOfTheSameNameIsReplaced) {
  TempProgramFolder folder;
  const std::string stale = ".tmp" + std::to_string(::getpid());
  folder.write("report.xls" + stale, "partial from a killed run");
  folder.write("list.xls" + stale, "partial");
  EXPECT_TRUE(platform::write_file_atomically(folder.file("report.xls"), "new"));
  EXPECT_EQ(folder.read("report.xls"), "new");
  const std::vector<bool> written = platform::write_files_atomically({{folder.file("list.xls"), "rows"}});
  ASSERT_EQ(written.size(), 1u);
  EXPECT_TRUE(written[0]);
  EXPECT_EQ(folder.read("list.xls"), "rows");
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// A batch: new files, a replaced file, a file whose folder is missing and a path given twice.
// Every file that could be written holds its new content, the failed one keeps nothing or its
// old content, and no temporary stays behind.
TEST(FileSystem, BatchWritesEveryFileItCanAndLeavesNoTemporaries) {
  TempProgramFolder folder;
  folder.write("a/old.xls", "old");
  folder.write("b/keep.xls", "kept");
  std::filesystem::create_directories(folder.file("b"));
  struct Case {
    std::string name;
    std::string content;
    bool written;
    std::string afterwards;  // what a written file then holds
  };
  const std::vector<Case> cases = {
      {"a/old.xls", "new", true, "new"},         {"a/" + test::gbk("报告.xls"), "gbk name", true, "gbk name"},
      {"b/twice.xls", "first", true, "second"},  {"missing/x.xls", "lost", false, ""},
      {"b/twice.xls", "second", true, "second"}, {"b/empty.xls", "", true, ""},
  };
  std::vector<platform::FileWrite> files;
  for (const Case& c : cases) files.push_back({folder.file(c.name), c.content});
  const std::vector<bool> results = platform::write_files_atomically(files);
  ASSERT_EQ(results.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(results[i], cases[i].written);
    const std::string native = platform::native_path(folder.file(cases[i].name));
    if (cases[i].written) {
      ASSERT_TRUE(std::filesystem::exists(native));
      std::string content;
      ASSERT_TRUE(platform::read_file(folder.file(cases[i].name), content));
      EXPECT_EQ(content, cases[i].afterwards);
    } else {
      EXPECT_FALSE(std::filesystem::exists(native));
    }
  }
  EXPECT_EQ(folder.read("b/keep.xls"), "kept");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  EXPECT_TRUE(platform::write_files_atomically({}).empty());
}

// A file that cannot be replaced (its name is taken by a folder) fails alone; the others of the
// batch are written and the folder is untouched.
TEST(FileSystem, BatchFailureOfOneFileKeepsItsOldStateAndWritesTheRest) {
  TempProgramFolder folder;
  std::filesystem::create_directories(folder.file("r/taken.xls"));
  folder.write("r/ok.xls", "old");
  const std::vector<bool> results = platform::write_files_atomically(
      {{folder.file("r/ok.xls"), "new"}, {folder.file("r/taken.xls"), "cannot"}});
  EXPECT_EQ(results, (std::vector<bool>{true, false}));
  EXPECT_EQ(folder.read("r/ok.xls"), "new");
  EXPECT_TRUE(std::filesystem::is_directory(folder.file("r/taken.xls")));
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.file("r"))) {
    (void)entry;
    ++entries;
  }
  EXPECT_EQ(entries, 2);
}

// A file that already holds the content is left alone (same inode, same time); any other
// content, of the same size or not, and a missing file are written.
TEST(FileSystem, WriteIfChangedLeavesAFileWithTheSameContent) {
  struct Case {
    const char* name;
    const char* before;  // nullptr: no file yet
    const char* content;
    bool unchanged;
  };
  const std::vector<Case> cases = {
      {"same", "report rows", "report rows", true},
      {"same size", "report rows", "report rowz", false},
      {"longer", "report rows", "report rows and more", false},
      {"shorter", "report rows", "report", false},
      {"missing", nullptr, "new report", false},
      {"empty", "", "", true},
  };
  TempProgramFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string(c.name) + ".xls";
    const std::string path = folder.file(name);
    struct stat before {};
    if (c.before) {
      folder.write(name, c.before);
      const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
      ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
      ASSERT_EQ(::stat(path.c_str(), &before), 0);
    }
    bool unchanged = !c.unchanged;
    EXPECT_TRUE(platform::write_file_atomically_if_changed(path, c.content, &unchanged));
    EXPECT_EQ(unchanged, c.unchanged);
    EXPECT_EQ(folder.read(name), c.content);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    if (c.unchanged) {
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    } else if (c.before) {
      EXPECT_NE(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    }
  }
}

TEST(FileSystem, LeftoverTemporariesAreRemovedAndNothingElse) {
  TempProgramFolder folder;
  folder.write("result/a.xls.tmp4242", "partial");
  folder.write("result/sub/b.xls.tmp7", "partial");
  folder.write("result/keep.xls", "report");
  folder.write("result/keep.tmp", "not ours");
  folder.write("result/keep.tmpx1", "not ours");
  EXPECT_EQ(platform::remove_leftover_temporaries(folder.file("result")), 2);
  EXPECT_FALSE(folder.exists("result/a.xls.tmp4242"));
  EXPECT_FALSE(folder.exists("result/sub/b.xls.tmp7"));
  EXPECT_TRUE(folder.exists("result/keep.xls"));
  EXPECT_TRUE(folder.exists("result/keep.tmp"));
  EXPECT_TRUE(folder.exists("result/keep.tmpx1"));
  EXPECT_EQ(platform::remove_leftover_temporaries(folder.file("no-such-folder")), 0);
}

TEST(Process, LooksUpByExecutableNameAndStartsWithoutAShell) {
  TempProgramFolder folder;
  // A stand-in with a name longer than the 15 bytes of /proc/<pid>/comm.
  const std::string standIn = folder.file("lorvik-long-stand-in-name");
  std::filesystem::copy_file("/bin/sleep", standIn);
  EXPECT_FALSE(platform::process_running("lorvik-long-stand-in-name"));
  int pid = platform::start_program(standIn, {standIn, "5"});
  ASSERT_GT(pid, 0);
  bool seen = false;
  for (int i = 0; i < 50 && !seen; ++i) {
    seen = platform::process_running("lorvik-long-stand-in-name");
    if (!seen) usleep(20000);
  }
  EXPECT_TRUE(seen);
  EXPECT_FALSE(platform::process_running("lorvik-long-stand-in"));
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);

  // Arguments are passed as they are: a ";" or "$(...)" is no command.
  folder.enter();
  EXPECT_EQ(platform::run_program("/bin/echo", {"echo", "a; touch pwned", "$(touch pwned2)"}), 0);
  EXPECT_FALSE(folder.exists("pwned"));
  EXPECT_FALSE(folder.exists("pwned2"));
  EXPECT_EQ(platform::run_program("/bin/false", {"false"}), 1);
  EXPECT_EQ(platform::start_program("no-such-program-here", {"x"}), -1);
  EXPECT_FALSE(platform::find_on_path("sh").empty());
}

TEST(Process, EndedProgramsAreCollectedNotLeftAsZombies) {
  const int first = platform::start_program("/bin/true", {"true"});
  ASSERT_GT(first, 0);
  usleep(200000);  // it has ended: a zombie until collected
  const int second = platform::start_program("/bin/true", {"true"});
  ASSERT_GT(second, 0);
  errno = 0;
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), -1);  // already collected
  EXPECT_EQ(errno, ECHILD);
  waitpid(second, nullptr, 0);
}

// Sets TZ for the test's lifetime and restores the previous zone afterwards.
class ZoneScope {
 public:
  explicit ZoneScope(const char* zone) {
    if (const char* old = std::getenv("TZ")) {
      previous_ = old;
      hadZone_ = true;
    }
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ZoneScope() {
    if (hadZone_)
      ::setenv("TZ", previous_.c_str(), 1);
    else
      ::unsetenv("TZ");
    ::tzset();
  }

 private:
  std::string previous_;
  bool hadZone_ = false;
};

// make_local_time gives what std::mktime gives, normalised fields included, in zones with and
// without daylight saving (times inside a change of offset have no single answer and are left
// out) and for dates that need carrying over.
TEST(Clock, LocalTimeConversionMatchesMktime) {
  struct Case {
    int year, month, day, hour, minute, second;
  };
  const std::vector<Case> cases = {
      {2026, 12, 31, 23, 59, 59}, {2027, 1, 1, 0, 0, 0},     {2024, 2, 29, 12, 0, 0},
      {2023, 2, 29, 8, 30, 0},    {2026, 7, 15, 10, 5, 0},   {2026, 3, 40, 1, 2, 3},
      {2026, 1, 0, 0, 0, 0},      {2026, 5, -3, 25, 61, 61}, {1988, 6, 1, 12, 0, 0},
      {1970, 1, 1, 8, 0, 0},      {2038, 1, 19, 11, 14, 8},  {2100, 3, 1, 0, 0, 0},
      {2026, 10, 25, 12, 0, 0},   {2026, 3, 29, 12, 0, 0},   {1999, 12, 31, 23, 0, 0},
      {2026, 13, 1, 0, 0, 0},     {2026, 0, 15, 6, 0, 0},    {2026, -13, 31, 23, 59, 60},
      {1969, 12, 31, 23, 59, 59}, {1900, 3, 1, 0, 0, 0},     {2400, 2, 29, 12, 0, 0},
  };
  for (const char* zone : {"Asia/Shanghai", "Europe/Berlin", "America/New_York", "UTC"}) {
    ZoneScope scope(zone);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                   std::to_string(c.day) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute));
      std::tm expected{};
      expected.tm_year = c.year - 1900;
      expected.tm_mon = c.month - 1;
      expected.tm_mday = c.day;
      expected.tm_hour = c.hour;
      expected.tm_min = c.minute;
      expected.tm_sec = c.second;
      expected.tm_isdst = -1;
      std::tm actual = expected;
      EXPECT_EQ(platform::make_local_time(actual), std::mktime(&expected));
      EXPECT_EQ(actual.tm_year, expected.tm_year);
      EXPECT_EQ(actual.tm_mon, expected.tm_mon);
      EXPECT_EQ(actual.tm_mday, expected.tm_mday);
      EXPECT_EQ(actual.tm_hour, expected.tm_hour);
      EXPECT_EQ(actual.tm_min, expected.tm_min);
      EXPECT_EQ(actual.tm_sec, expected.tm_sec);
      EXPECT_EQ(actual.tm_wday, expected.tm_wday);
      EXPECT_EQ(actual.tm_yday, expected.tm_yday);
      EXPECT_EQ(actual.tm_isdst, expected.tm_isdst);
    }
  }
}

// make_local_time_of answers what make_local_time answers for the wall time of an instant's local
// time, whatever offset the conversion before left behind: around the changes of offset (the hour
// repeated included) and away from them, in zones with and without daylight saving.
TEST(Clock, ConversionOfAKnownLocalTimeMatchesTheFullConversion) {
  // 2026-03-29 01:00 and 2026-10-25 01:00 UTC (Europe), 2026-03-08 07:00 and 2026-11-01 06:00 UTC
  // (New York), and an ordinary day.
  const std::time_t moments[] = {1774746000, 1792890000, 1772953200, 1793512800, 1767268800};
  for (const char* zone : {"Asia/Shanghai", "Europe/Berlin", "America/New_York", "UTC"}) {
    ZoneScope scope(zone);
    for (std::time_t moment : moments) {
      for (std::time_t instant = moment - 7200; instant <= moment + 7200; instant += 900) {
        for (int startMonth : {1, 7}) {
          SCOPED_TRACE(std::string(zone) + " " + std::to_string(instant) + " after month " +
                       std::to_string(startMonth));
          std::tm local{};
          ASSERT_NE(localtime_r(&instant, &local), nullptr);
          // The conversion before decides which offset is tried first.
          auto start = [startMonth] { test::start_conversions_from(startMonth); };
          start();
          std::tm wall = local;
          wall.tm_isdst = -1;
          const std::time_t full = platform::make_local_time(wall);
          start();
          EXPECT_EQ(platform::make_local_time_of(local, instant), full);
        }
      }
    }
  }
}

TEST(Clock, FakeClockSleepsWithoutWaiting) {
  platform::FakeClock clock(1000);
  platform::set_clock(&clock);
  platform::sleep_seconds(180);
  EXPECT_EQ(platform::now(), 1180);
  EXPECT_EQ(clock.sleptMs, 180000);
  platform::set_clock(nullptr);
  EXPECT_GT(platform::now(), 1600000000);
}

TEST(FileSystem, ReadErrorsAreAnswersNotExceptions) {
  TempProgramFolder folder;
  std::filesystem::create_directory(folder.file("folder"));
  std::string out = "old", error;
  EXPECT_FALSE(platform::read_file(folder.file("folder"), out, error));
  EXPECT_EQ(error, "Is a directory");
  EXPECT_EQ(out, "");
  EXPECT_FALSE(platform::read_file(folder.file("missing"), out, error));
  EXPECT_EQ(error, "No such file or directory");
  folder.write("file", std::string(200000, 'x'));
  EXPECT_TRUE(platform::read_file(folder.file("file"), out, error));
  EXPECT_EQ(out.size(), 200000u);
}

TEST(FileSystem, OwnerOnlyFilesAndTheWarningCheck) {
  TempProgramFolder folder;
  const std::string path = folder.file("rules.xml");
  folder.write("rules.xml", "old");
  ::chmod(path.c_str(), 0644);
  EXPECT_TRUE(platform::readable_by_others(path));
  std::FILE* f = platform::create_owner_only(path);
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_size, 0);
  EXPECT_FALSE(platform::readable_by_others(path));
  EXPECT_FALSE(platform::readable_by_others(folder.file("missing")));
}

TEST(FolderLock, HeldUntilTheHolderEndsAndNamesIt) {
  TempProgramFolder folder;
  const std::string lockFile = folder.file("collector.lock");
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    platform::FolderLock lock;
    std::string who, error;
    const char ok = lock.acquire(lockFile, who, error) ? '1' : '0';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
    char byte;
    if (::read(release[0], &byte, 1) < 0) ::_exit(2);
    ::_exit(0);  // the lock goes with the process
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, '1');

  platform::FolderLock second;
  std::string who, error;
  EXPECT_FALSE(second.acquire(lockFile, who, error));
  EXPECT_EQ(who, std::to_string(holder));
  EXPECT_EQ(error, "");

  const char go = 'x';
  ASSERT_EQ(::write(release[1], &go, 1), 1);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(second.acquire(lockFile, who, error)) << error;
  EXPECT_EQ(folder.read("collector.lock"), std::to_string(::getpid()) + "\n");
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

TEST(Console, ControlCharactersNeverReachTheTerminal) {
  EXPECT_EQ(platform::without_control_characters("a\x1B[2Jb\rc\x07"
                                                 "d\x7F\n\te"),
            "a[2Jbcd\n\te");
  const std::string gbkText = "\xD6\xD0\xCE\xC4";
  EXPECT_EQ(platform::without_control_characters(gbkText), gbkText);
}

}  // namespace

}  // namespace lorvik::platform
