// The real collector against every recorded result page of the shipped engines: a local server
// gives the page whole, as the engine served it; the engine runs from its shipped record (only
// the entry address moved to the local server) and its shipped rules; the report's rows are
// compared with the table in recorded_serp_expected.txt: the rows each page shows (its every link
// occurs in the page, its every time is stated there, absolute or relative).
//
// Table format, one line per report row in report order, fields separated by tabs:
//   page  title  link  source  time
// "page" is the recorded file under serp/ ("sogou_web/004.html"); a page whose report holds no
// row has one line with the page alone. "{page}" in a link stands for the local server's
// address ("http://127.0.0.1:<port>"). The time is the report's time text, "" when the page
// states none, "-<n>m" for n minutes before the row's search time (relative page texts), or
// "~MM-DD hh:mm:ss" for a date the page gives without a year (the latest such day not after the
// search). Where the page has dates without a year the rows' order depends on the search day, so
// those rows are compared in link order.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <thread>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_program_folder.h"
#include "fixtures_dir.h"
#include "local_http_server.h"
#include "platform/process.h"
#include "run_capture.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

constexpr int kRunTimeoutSeconds = 90;
// Wide enough for the oldest recorded page (2004) from any day of this century.
constexpr int kGatherDays = 20000;
// Relative times are counted from the cutting, the search time is written at output: both fall
// within the same run.
constexpr long long kRelativeSlackSeconds = 120;

struct RecordedPage {
  const char* file;
  int engineId;
};

std::ostream& operator<<(std::ostream& os, const RecordedPage& page) { return os << page.file; }

// Which shipped engine reads which recorded layout.
const RecordedPage kPages[] = {
    {"baidu_news/001.html", 21},   {"baidu_web/001.html", 30}, {"baidu_web/002.html", 30},
    {"baidu_web/003.html", 30},    {"baidu_web/004.html", 31}, {"baidu_web/005.html", 12},
    {"baidu_web/006.html", 12},    {"sogou_web/001.html", 11}, {"sogou_web/002.html", 11},
    {"sogou_web/003.html", 11},    {"sogou_web/006.html", 11}, {"sogou_web/004.html", 8},
    {"sogou_web/005.html", 8},     {"sogou_web/007.html", 8},  {"sogou_web/008.html", 8},
    {"sogou_web/009.html", 8},     {"sogou_web/010.html", 8},  {"sogou_weixin/001.html", 19},
    {"sogou_weixin/002.html", 32}, {"weibo/001.html", 15},     {"weibo/002.html", 15},
    {"weibo/003.html", 15},        {"weibo/004.html", 33},     {"weibo/005.html", 35},
    {"tieba/001.html", 7},         {"bing_cn/001.html", 34},   {"bing_cn/002.html", 34},
};

struct ExpectedRow {
  std::string title, link, source, time;
};

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  while (true) {
    const std::size_t tab = line.find('\t', from);
    parts.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
    if (tab == std::string::npos) return parts;
    from = tab + 1;
  }
}

const std::map<std::string, std::vector<ExpectedRow>>& expected_rows() {
  static const std::map<std::string, std::vector<ExpectedRow>> table = [] {
    std::map<std::string, std::vector<ExpectedRow>> rows;
    std::ifstream in(LORVIK_RECORDED_SERP_EXPECTED);
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      const std::vector<std::string> parts = split_tabs(line);
      std::vector<ExpectedRow>& page = rows[parts[0]];
      if (parts.size() == 5) page.push_back({parts[1], parts[2], parts[3], parts[4]});
    }
    return rows;
  }();
  return table;
}

std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The shipped record of the engine with its entry addresses moved to host (UTF-8 XML).
std::string shipped_record(const std::string& engineXml, int engineId, const std::string& host) {
  const std::regex record("<RECORD>\\s*<ID>" + std::to_string(engineId) + "</ID>[\\s\\S]*?</RECORD>");
  std::smatch found;
  if (!std::regex_search(engineXml, found, record)) return {};
  std::string text = found.str();
  for (const char* element : {"ENTRYURL1", "ENTRYURL2"}) {
    const std::regex entry(std::string("<") + element + ">(?:https?://)?[^/<]*");
    text = std::regex_replace(text, entry, std::string("<") + element + ">" + host);
  }
  return text;
}

long long seconds_of(const std::string& text) { return e2e::time_seconds(text); }

// Microblog engines log in through the suite's cookie program first; when it is not running the
// collector starts it and waits minutes for the log-in. Its copy runs in the program folder for
// the length of the test, as it would beside a user's collector.
class CookieProgram {
 public:
  explicit CookieProgram(const TempProgramFolder& folder) {
    const std::filesystem::path copy = std::filesystem::path(folder.path()) / "lorvikcookieget";
    std::filesystem::copy_file(std::filesystem::path(built_program_folder()) / "lorvikcookieget", copy);
    pid_ = lorvik::platform::start_program(copy.string(), {copy.string(), "--folder", folder.path()},
                                           folder.path());
  }
  ~CookieProgram() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  bool started() const { return pid_ > 0; }

 private:
  int pid_ = -1;
};

class RecordedSerp : public ::testing::TestWithParam<RecordedPage> {};

TEST_P(RecordedSerp, ReportHoldsTheRowsThePageShows) {
  LORVIK_REQUIRE_FIXTURES("serp");
  const RecordedPage& recorded = GetParam();
  const std::string page = read_bytes(lorvik::test::fixtures_subdir("serp") / recorded.file);
  ASSERT_FALSE(page.empty()) << recorded.file;
  ASSERT_EQ(expected_rows().count(recorded.file), 1u) << "no expected rows for " << recorded.file;
  const std::vector<ExpectedRow>& expected = expected_rows().at(recorded.file);

  int requests = 0;
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get(".*", [&](const httplib::Request&, httplib::Response& response) {
      ++requests;
      response.set_content(page, "text/html; charset=utf-8");
    });
  });

  TempProgramFolder folder(true);
  const std::string shippedEngines = utf8(folder.read("engine.xml"));
  const std::string record = shipped_record(shippedEngines, recorded.engineId, server.host());
  ASSERT_FALSE(record.empty()) << "engine " << recorded.engineId << " is not shipped";
  folder.write_gbk("engine.xml",
                   "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<RECORDS>\n" + record + "\n</RECORDS>\n");
  std::smatch type;
  ASSERT_TRUE(std::regex_search(record, type, std::regex("<TYPEID>(\\d+)</TYPEID>")));

  std::unique_ptr<CookieProgram> cookies;
  if (type[1] == "6") {
    cookies = std::make_unique<CookieProgram>(folder);
    ASSERT_TRUE(cookies->started());
    // The collector looks for it among the running processes: give it a moment to be there.
    for (int i = 0; i < 50 && !lorvik::platform::process_running("lorvikcookieget"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  e2e::TaskRecord task = e2e::task(2, "recorded", "q");
  task.engineType = type[1];
  task.gatherDays = kGatherDays;
  e2e::write_tasks(folder, {task});
  e2e::Settings settings;
  settings.mainTextFlag = 0;  // article pages would be fetched from the sites themselves
  e2e::write_config(folder, settings);

  const CapturedRun run =
      run_and_capture({LORVIK_COLLECTOR_PROGRAM}, folder.path(), kRunTimeoutSeconds, {"TZ=CST-8"});
  ASSERT_FALSE(run.timedOut) << run.output;
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_GE(requests, 1);

  const std::vector<e2e::ReportRow> rows = e2e::report_rows(folder, task.name);
  const std::string pageAddress = "http://" + server.host();
  std::ostringstream actual;
  for (const e2e::ReportRow& row : rows) {
    std::string link = row.link;
    if (link.rfind(pageAddress, 0) == 0) link = "{page}" + link.substr(pageAddress.size());
    actual << recorded.file << '\t' << row.title << '\t' << link << '\t' << row.source << '\t' << row.time
           << "\t(searched " << row.searchTime << ")\n";
  }
  SCOPED_TRACE("report rows:\n" + actual.str());
  ASSERT_EQ(rows.size(), expected.size());
  std::vector<e2e::ReportRow> actualRows = rows;
  std::vector<ExpectedRow> wanted = expected;
  if (std::any_of(wanted.begin(), wanted.end(),
                  [](const ExpectedRow& r) { return r.time.rfind('~', 0) == 0; })) {
    std::stable_sort(actualRows.begin(), actualRows.end(),
                     [](const e2e::ReportRow& a, const e2e::ReportRow& b) { return a.link < b.link; });
    std::stable_sort(wanted.begin(), wanted.end(),
                     [&](const ExpectedRow& a, const ExpectedRow& b) { return a.link < b.link; });
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const e2e::ReportRow& row = actualRows[i];
    const ExpectedRow& want = wanted[i];
    EXPECT_EQ(row.title, want.title);
    std::string link = want.link;
    if (link.rfind("{page}", 0) == 0) link = pageAddress + link.substr(6);
    EXPECT_EQ(row.link, link);
    EXPECT_TRUE(row.link.rfind("http://", 0) == 0 || row.link.rfind("https://", 0) == 0) << row.link;
    EXPECT_EQ(row.linkText, row.link);
    EXPECT_EQ(row.source, want.source);
    const long long searched = seconds_of(row.searchTime);
    ASSERT_GT(searched, 0) << row.searchTime;
    if (!want.time.empty() && want.time[0] == '-') {
      const long long back = std::stoll(want.time.substr(1)) * 60;
      const long long at = seconds_of(row.time);
      EXPECT_LE(at, searched) << row.time;
      EXPECT_NEAR(static_cast<double>(searched - back), static_cast<double>(at), kRelativeSlackSeconds)
          << row.time << " for " << want.time;
    } else if (!want.time.empty() && want.time[0] == '~') {
      EXPECT_EQ(row.time.size() > 5 ? row.time.substr(5) : row.time, want.time.substr(1));
      const long long at = seconds_of(row.time);
      EXPECT_LE(at, searched) << row.time;
      EXPECT_GT(at, searched - 366LL * 86400) << row.time;
    } else {
      EXPECT_EQ(row.time, want.time);
      if (!row.time.empty()) EXPECT_LE(seconds_of(row.time), searched) << row.time;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedEngines, RecordedSerp, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<RecordedPage>& info) {
                           std::string name = info.param.file;
                           for (char& c : name)
                             if (c == '/' || c == '.') c = '_';
                           return name;
                         });

}  // namespace

}  // namespace lorvik::collector
