// The collect stage against an engine played by a local HTTP server: which pages each pass
// fetches, and how the query is written into the URL.
#include <gtest/gtest.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "collect/query_building.h"
#include "collect/page_collection.h"
#include "stage_fixtures.h"
#include "platform/encoding.h"
#include "core/process_state.h"
#include "run/result_analysis.h"
#include "run/pass_reset.h"

namespace lorvik::collector {

namespace {

// Answers /s with a page of one item whose link carries the requested page number, and logs that
// number. The handler runs on the server's threads while the test reads the log, hence the mutex.
class EngineServer {
 public:
  EngineServer() {
    server.Get("/s", [this](const httplib::Request& request, httplib::Response& response) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        log.push_back(request.get_param_value("page"));
      }
      response.set_content(
          demo_page({demo_item("http://a.cn/" + request.get_param_value("page") + ".html", "t")}),
          "text/html");
    });
    // The port is taken before the thread starts, so a free one is known early, and the wait below
    // keeps a test from sending its first request before the server runs.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~EngineServer() {
    // listen_after_bind returns only once the server is stopped, so joining first would wait
    // forever.
    server.stop();
    thread.join();
  }
  std::vector<std::string> take_log() {
    std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(log, {});
  }
  httplib::Server server;
  int port = 0;

 private:
  std::thread thread;
  std::mutex mutex;
  std::vector<std::string> log;
};

MemberEngine local_engine(int port) {
  MemberEngine engine = demo_engine();
  engine.ENTRYURL1 = "http://127.0.0.1:" + std::to_string(port) + "/s?q=[keyword]&page=0";
  engine.ENTRYURL2 = engine.ENTRYURL1;
  return engine;
}

// Runs the passes of a task as the main loop does: collect, then the page cycle and the reset.
std::vector<std::vector<std::string>> run_passes(EngineServer& server, MemberEngine engine, int nextPages,
                                                 int passes) {
  std::vector<MemberEngine> engines{engine};
  OrigalQueryResult task = make_task("q");
  task.nextPageCount = nextPages;
  std::vector<std::vector<std::string>> fetched;
  for (int pass = 0; pass < passes; ++pass) {
    EXPECT_EQ(GetSingleOrigalQueryResult(task, engines, 1, 0), 0);
    fetched.push_back(server.take_log());
    ++task.pagePassCounter;
    // With 3 next pages the counter runs 1, 2, 3 and returns to 1; with 0 it returns to 1 after
    // each pass, so each one is a first pass.
    if (task.pagePassCounter > task.nextPageCount) task.pagePassCounter = 1;
    FreeMallocSingleReult(&task, engines);
  }
  return fetched;
}

using Passes = std::vector<std::vector<std::string>>;

TEST(CollectStage, PassesWalkTheNextPages) {
  FixedClock clock;
  EngineServer server;
  // The first page goes with the first pass of a cycle only; each pass adds one next page, and the
  // fourth starts the cycle again.
  EXPECT_EQ(run_passes(server, local_engine(server.port), 3, 4),
            (Passes{{"0", "1"}, {"2"}, {"3"}, {"0", "1"}}));
}

TEST(CollectStage, WithoutNextPagesOnlyFirstPagesAreFetched) {
  FixedClock clock;
  EngineServer server;
  EXPECT_EQ(run_passes(server, local_engine(server.port), 0, 3), (Passes{{"0"}, {"0"}, {"0"}}));
}

TEST(CollectStage, MicroblogEnginesFetchTheFirstPageEveryPass) {
  FixedClock clock;
  EngineServer server;
  MemberEngine engine = local_engine(server.port);
  engine.TYPEID = 6;
  EXPECT_EQ(run_passes(server, engine, 3, 3), (Passes{{"0", "1"}, {"0", "2"}, {"0", "3"}}));
}

TEST(CollectStage, StoresPagesAndCountsFetches) {
  FixedClock clock;
  EngineServer server;
  std::vector<MemberEngine> engines{local_engine(server.port)};
  // Two conditions, a and b, each fetch the first page and one next page, which makes 4 pages
  // although nextPageCount is 2. Space is laid out for 6, so a single pass does not fill it.
  OrigalQueryResult task = make_task("a#b");
  task.nextPageCount = 2;
  ASSERT_EQ(GetSingleOrigalQueryResult(task, engines, 1, 0), 0);
  const SingleEngineResult& store = task.engineResults[0];
  EXPECT_EQ(store.pageCount, 4);
  EXPECT_EQ(store.pageCapacity, 3 * 1 * 2);
  EXPECT_EQ(processState.WebpageSum, 4);
  EXPECT_EQ(processState.MemberEngineWebPageNum[9], 4);
  EXPECT_NE(store.pages[0].find("a.cn/0.html"), std::string::npos);
  EXPECT_NE(store.pages[1].find("a.cn/1.html"), std::string::npos);
  // Two conditions: one second before each, one after each real first-page fetch.
  EXPECT_EQ(clock.clock.sleptMs, 4000);
}

TEST(CollectStage, FailedFetchesStoreThePlaceholder) {
  FixedClock clock;
  MemberEngine engine = demo_engine();
  engine.engineId = 77;  // no next pages: their URLs stay empty and fail
  {
    // The server exists only long enough to yield a port; it is gone before the collection starts,
    // so it answers nothing. Each failed page still takes a slot and counts in WebpageSum.
    EngineServer server;
    engine.ENTRYURL2 = "127.0.0.1:" + std::to_string(server.port) + "/missing?q=[keyword]&page=0";
  }
  std::vector<MemberEngine> engines{engine};
  OrigalQueryResult task = make_task("a");
  task.nextPageCount = 1;
  ASSERT_EQ(GetSingleOrigalQueryResult(task, engines, 1, 0), 0);
  const SingleEngineResult& store = task.engineResults[0];
  ASSERT_EQ(store.pageCount, 2);
  EXPECT_EQ(store.pages[0], "hello word");
  EXPECT_EQ(store.pages[1], "hello word");
  EXPECT_EQ(processState.WebpageSum, 2);
}

TEST(CollectStage, NoSearchConditionIsAnError) {
  FixedClock clock;
  std::vector<MemberEngine> engines{demo_engine()};
  // Splitting at # leaves no condition here, which is reported as -1 with no page stored.
  OrigalQueryResult task = make_task("##");
  EXPECT_EQ(GetSingleOrigalQueryResult(task, engines, 1, 0), -1);
  EXPECT_EQ(task.engineResults[0].pageCount, 0);
}

TEST(CollectStage, ManyConditionsWithoutFetchingStayBounded) {
  FixedClock clock;
  std::vector<MemberEngine> engines{demo_engine()};
  std::string conditions;
  for (int i = 0; i < 2000; ++i) conditions += "c" + std::to_string(i) + "#";
  OrigalQueryResult task = make_task(conditions);
  task.pagePassCounter = 2;  // no first page this pass, no next pages
  ASSERT_EQ(GetSingleOrigalQueryResult(task, engines, 1, 0), 0);
  // Each condition still gets its slot although nothing is fetched, and the analysis must get
  // through all of them and find no item.
  EXPECT_EQ(task.engineResults[0].pageCount, 2000);
  EXPECT_EQ(processState.WebpageSum, 0);
  ASSERT_EQ(Multi_AnalysisSingleOrigalQueryResult(task, engines, 1, 0), 0);
  EXPECT_EQ(task.engineResults[0].itemCount, 0);
}

TEST(QueryBuilding, EncodesAsUtf8PercentBytesWithoutLeadingZero) {
  MemberEngine engine = demo_engine();
  engine.KEYWORDGBTOUTF8 = 1;
  engine.KEYWORDTOHEX = 1;
  std::string utf8Query;
  // The three UTF-8 bytes of the first character, the blank as %20, a as %61; the line feed, 0x0A,
  // is written as %A, with one digit. utf8Query gets the text before the percent encoding.
  EXPECT_EQ(encode_query(engine, platform::utf8_to_gbk("中 a\n"), &utf8Query), "%E4%B8%AD%20%61%A");
  EXPECT_EQ(utf8Query, "中 a\n");
  engine.KEYWORDGBTOUTF8 = 0;
  EXPECT_EQ(encode_query(engine, platform::utf8_to_gbk("中")), "%D6%D0");
  engine.KEYWORDTOHEX = 0;
  EXPECT_EQ(encode_query(engine, "a b"), "a b");
}

TEST(QueryBuilding, UrlsByFieldAndPageParameters) {
  MemberEngine engine = demo_engine();
  EXPECT_EQ(first_page_url(engine, 1, "k"), "127.0.0.1:18765/s?q=k&field=title&page=0");
  EXPECT_EQ(first_page_url(engine, 2, "k"), "127.0.0.1:18765/s?q=k&field=full&page=0");
  engine.ENTRYURL1 = "http://x.cn/s?wd=[keyword]&pn=0";
  engine.PAGERULE = "pn=0";
  engine.engineId = 1;
  // The scheme and the blank in the query are dropped, and the pn value named by PAGERULE is
  // replaced by 50 times the page: 50, then 100.
  EXPECT_EQ(next_page_urls(engine, first_page_url(engine, 1, "a b"), 2),
            (std::vector<std::string>{"x.cn/s?wd=ab&pn=50", "x.cn/s?wd=ab&pn=100"}));
  // The rule depends on the engine id: for id 1 the second next page has the value 100, for id 4
  // the first one is page 2, for id 8 it is page 1.
  struct {
    int id;
    int k;
    const char* parameter;
  } table[] = {{1, 2, "pn=100"},    {12, 1, "pn=50"},  {21, 2, "pn=40"}, {4, 1, "pn=2"},
               {7, 2, "pn=3"},      {14, 3, "pn=3"},   {8, 1, "page=1"}, {9, 2, "page=2"},
               {5, 1, "page=2"},    {15, 2, "page=3"}, {2, 1, "pg=2"},   {11, 1, "b=2"},
               {18, 1, "pageNo=2"}, {20, 1, "p=2"},    {16, 1, ""},      {30, 1, ""}};
  for (const auto& row : table) EXPECT_EQ(next_page_parameter(row.id, row.k), row.parameter) << row.id;
}

TEST(QueryBuilding, FixedSiteTasksSearchSixSitesAtATime) {
  FixedClock clock;
  processState.SearchWebsitelist = {""};
  for (int i = 1; i <= 8; ++i) processState.SearchWebsitelist.push_back("s" + std::to_string(i) + ".cn");
  // Index 0 is in the list but in no window of a fixed-site task, so the count is 9 for 8 sites.
  // Windows start at the current number and stop at the end of the list: 1 to 6, then 7 and 8.
  processState.SearchWebsiteNum = 9;
  OrigalQueryResult task = make_task("q");
  task.fixedSite = 1;
  processState.SearchWebsiteCurrentNum = 1;
  EXPECT_EQ(site_window(task), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  processState.SearchWebsiteCurrentNum = 7;
  EXPECT_EQ(site_window(task), (std::vector<int>{7, 8}));
  task.fixedSite = 0;
  EXPECT_EQ(site_window(task), (std::vector<int>{0}));

  task.fixedSite = 1;
  task.pagePassCounter = 1;
  std::vector<MemberEngine> engines{demo_engine()};
  engines[0].KEYWORDTOHEX = 0;
  engines[0].ENTRYURL2 = "127.0.0.1:1/s?q=[keyword]";
  // SearchWebsiteCurrentNum is still 7, so this pass covers the second window; pageSiteIndex then
  // holds one entry per page, here 7 and 8.
  ASSERT_EQ(GetSingleOrigalQueryResult(task, engines, 1, 0), 0);
  EXPECT_EQ(task.engineResults[0].pageSiteIndex, (std::vector<int>{7, 8}));
}

}  // namespace

}  // namespace lorvik::collector
