// The real collector killed (SIGKILL) in the middle of its writes: a file-system watch on the
// report and repost folders counts what the collector does there and kills it at a random
// event, so the kill lands between the writes of a batch rather than in a wait. The demo
// engine's clock runs fast, so the lists change between runs and are rewritten. After every
// kill each report and list is one whole file, no file that existed before is gone, and every
// list a report links is there.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "file_bytes.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

namespace fs = std::filesystem;

bool ends_with(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// A report or repost list as the collector writes it: the page head, then whole rows, ending
// either after the column heads or after a row.
bool whole_list_file(const std::string& text) {
  return text.rfind("<!DOCTYPE HTML>", 0) == 0 &&
         (ends_with(text, "</tr>\n") || ends_with(text, "</td></tr>  \t\t")) &&
         count_of(text, "<tr>") == count_of(text, "</tr>");
}

bool temporary(const fs::path& path) { return path.filename().string().find(".tmp") != std::string::npos; }

// The collector started without a shell in the folder, its output thrown away.
pid_t start_collector(const std::string& folder) {
  const pid_t child = ::fork();
  if (child == 0) {
    const int devNull = ::open("/dev/null", O_RDWR);
    if (devNull < 0 || ::chdir(folder.c_str()) != 0) ::_exit(127);
    ::dup2(devNull, STDIN_FILENO);
    ::dup2(devNull, STDOUT_FILENO);
    ::dup2(devNull, STDERR_FILENO);
    ::execl(LORVIK_COLLECTOR_PROGRAM, LORVIK_COLLECTOR_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return child;
}

// Waits for the events-th change in the watched folders (or the end of the collector, or the
// time limit) and kills the collector at once; false when the collector had ended by itself
// (it is then reaped already).
bool kill_at_event(pid_t child, int watch, int events, std::chrono::seconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  alignas(inotify_event) char buffer[4096];
  int seen = 0;
  while (seen < events && std::chrono::steady_clock::now() < end) {
    if (::waitpid(child, nullptr, WNOHANG) == child) return false;
    pollfd p{watch, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const ssize_t n = ::read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      ++seen;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  return true;
}

TEST(CollectorKill, KilledAtAnyMomentLeavesWholeReportsAndRepostLists) {
  TempProgramFolder folder(true);
  // Ten demo minutes pass every real second: the repost rows' times move between runs.
  const std::time_t start = std::time(nullptr);
  lorvik::demo::DemoEngineOptions options;
  options.port = 0;
  options.pages = 4;
  options.itemsPerPage = 20;
  options.clock = [start] { return start + (std::time(nullptr) - start) * 600; };
  lorvik::demo::DemoEngine engine(options);
  ASSERT_TRUE(engine.start()) << engine.error();

  e2e::write_engines(folder, {{9, engine.port()}});
  const std::vector<e2e::TaskRecord> tasks = {
      e2e::task(2, "环保任务", "环保"), e2e::task(3, "教育任务", "教育"), e2e::task(4, "医疗任务", "医疗")};
  e2e::write_tasks(folder, tasks);
  e2e::Settings settings;
  settings.nextPages = 3;
  settings.mainTextFlag = 0;
  e2e::write_config(folder, settings);

  // The folders exist before the first run so that they can be watched from its start.
  const fs::path result = fs::path(folder.path()) / "result";
  std::vector<fs::path> watched = {result};
  for (const e2e::TaskRecord& task : tasks) watched.push_back(result / "转载文章" / task.name);
  for (const fs::path& path : watched) fs::create_directories(path);

  std::mt19937 random(18);  // fixed seed: the same moments on every run of the test
  std::uniform_int_distribution<int> eventsBeforeKill(1, 120);
  std::set<fs::path> seen;
  int roundsWithLists = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    ASSERT_GE(watch, 0);
    for (const fs::path& path : watched)
      ASSERT_GE(
          ::inotify_add_watch(watch, path.c_str(), IN_CREATE | IN_MODIFY | IN_MOVED_TO | IN_CLOSE_WRITE), 0);
    const pid_t child = start_collector(folder.path());
    ASSERT_GT(child, 0);
    kill_at_event(child, watch, eventsBeforeKill(random), std::chrono::seconds(20));
    ::close(watch);

    std::set<fs::path> present;
    int lists = 0;
    if (fs::is_directory(result)) {
      for (const auto& entry : fs::recursive_directory_iterator(result)) {
        // Reports and repost lists; the results store beside them keeps its own journal.
        if (!entry.is_regular_file() || temporary(entry.path()) || entry.path().extension() != ".xls")
          continue;
        present.insert(entry.path());
        lists += entry.path().parent_path().parent_path().filename() == "转载文章";
        EXPECT_TRUE(whole_list_file(read_bytes(entry.path()))) << entry.path();
      }
    }
    for (const fs::path& path : seen) EXPECT_EQ(present.count(path), 1u) << "gone: " << path;
    seen.insert(present.begin(), present.end());
    if (lists > 0) ++roundsWithLists;

    for (const e2e::TaskRecord& task : tasks) {
      for (const e2e::ReportRow& row : e2e::report_rows(folder, task.name)) {
        if (row.repostLink.rfind("转载文章/", 0) != 0) continue;
        EXPECT_TRUE(folder.exists("result/" + row.repostLink)) << "missing list " << row.repostLink;
      }
    }
  }
  // The kills must have hit runs that had written lists, or the test showed nothing.
  EXPECT_GT(roundsWithLists, 3);
  EXPECT_GT(engine.stats().same, 0);
}

}  // namespace

}  // namespace lorvik::collector
