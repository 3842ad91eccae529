// Main texts of new items: batches of FullTextThreadNum article fetches, the link and source
// fixes of engines 12 and 19, and main texts from the main-text library when it is there.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "fulltext/main_text.h"
#include "fulltext/article_texts.h"
#include "local_http_server.h"
#include "program_folder.h"
#include "core/process_state.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

using Clock = std::chrono::steady_clock;

// The settings and counters are global, so they are reset both before and after a test. The values
// set here make collect_main_texts fetch article pages; a test that wants another path changes
// searchField or engineId before the call.
struct Fixture {
  Fixture() {
    reset_globals();
    processState.cursysconfig.Maintextflag = 1;
    processState.cursysconfig.FullTextThreadNum = 3;
    task.searchField = 2;
    engine.engineId = 9;
    engine.TYPEID = 9;
    store.itemCapacity = 50;
  }
  ~Fixture() { reset_globals(); }

  // Items, main texts, auxiliary texts and itemCount are indexed alike and must grow together. The
  // auxiliary text starts as "x" so that a test can see it being cleared.
  void add_item(const std::string& link, const std::string& source = "src") {
    std::vector<std::string> fields(9);
    fields[FIELD_LINK] = link;
    fields[FIELD_TITLE] = "title";
    fields[FIELD_SUMMARY] = "summary " + link;
    fields[FIELD_SOURCE] = source;
    store.items.push_back(fields);
    store.mainTexts.emplace_back();
    store.auxiliaryTexts.emplace_back("x");
    ++store.itemCount;
  }

  OrigalQueryResult task;
  MemberEngine engine;
  SingleEngineResult store;
};

// The number stands in each of the six paragraphs and tells which article a text came from.
// Navigation and footer surround them, so that a main text holding either would show a wrong cut.
std::string article_page(int n) {
  std::string body;
  for (int p = 0; p < 6; ++p)
    body +=
        "<p>" +
        test::gbk("这是第" + std::to_string(n) + "篇文章的正文段落，讲述城市交通治理的新进展和市民的看法。") +
        "</p>\n";
  return "<html><head><meta charset=gbk><title>" + test::gbk("新闻标题") +
         "</title></head><body>"
         "<div class=nav><a href=/1>" +
         test::gbk("首页") + "</a> <a href=/2>" + test::gbk("新闻") +
         "</a></div>"
         "<h1>" +
         test::gbk("新闻标题") + "</h1><div>2026-12-30 10:20:00</div>" + body + "<div class=footer>" +
         test::gbk("版权所有") + "</div></body></html>";
}

TEST(ArticleTexts, BatchesHoldAtMostFullTextThreadNumPages) {
  std::mutex mutex;
  std::vector<Clock::time_point> arrivals;
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get(R"(/a/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard<std::mutex> lock(mutex);
        // The arrival is noted before the pause. Requests of one batch therefore lie close
        // together, while the next batch has to wait out the 150 ms, which the 100 ms threshold
        // below separates.
        arrivals.push_back(Clock::now());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(150));
      res.set_content(article_page(std::stoi(req.matches[1])), "text/html");
    });
  });
  Fixture f;
  for (int i = 0; i < 7; ++i) f.add_item("http://" + server.host() + "/a/" + std::to_string(i));
  collect_main_texts(f.task, f.engine, f.store, 0);

  // Requests of one batch arrive together; the next batch only after the slow answers.
  ASSERT_EQ(arrivals.size(), 7u);
  std::sort(arrivals.begin(), arrivals.end());
  // The first arrival opens the first batch, hence the 1 and the loop from index 1. Seven items at
  // three per batch give 3, 3 and 1.
  std::vector<int> batches{1};
  for (std::size_t i = 1; i < arrivals.size(); ++i) {
    if (arrivals[i] - arrivals[i - 1] > std::chrono::milliseconds(100))
      batches.push_back(1);
    else
      ++batches.back();
  }
  EXPECT_EQ(batches, (std::vector<int>{3, 3, 1}));
  EXPECT_EQ(processState.WebpageSum, 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(f.store.mainTexts[static_cast<std::size_t>(i)].empty());
    EXPECT_TRUE(f.store.auxiliaryTexts[static_cast<std::size_t>(i)].empty());
  }
}

TEST(ArticleTexts, SummaryIsTheMainTextWhenPagesAreNotFetched) {
  Fixture f;
  f.task.searchField = 1;  // title search: no article pages
  // Nothing is expected to answer at this address. A fetch would leave a blank main text and raise
  // WebpageSum, so the summary and the 0 below show that none was tried.
  f.add_item("127.0.0.1:1/a/1");
  collect_main_texts(f.task, f.engine, f.store, 0);
  EXPECT_EQ(f.store.mainTexts[0], "summary 127.0.0.1:1/a/1");
  EXPECT_EQ(processState.WebpageSum, 0);
}

TEST(ArticleTexts, EngineTwelveTakesTheRedirectTarget) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/r/1", [](const httplib::Request&, httplib::Response& res) {
      res.status = 302;
      res.set_header("Location", "http://news.example.cn/2026/a.html");
      res.set_content(std::string(200, 'x'), "text/html");
    });
    s.Get("/r/2", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(200, 'y'), "text/html");
    });
  });
  Fixture f;
  f.engine.engineId = 12;
  f.task.searchField = 1;  // engine 12 fetches its pages anyway
  // The two items differ in the server's answer. The first is redirected, so its link becomes the
  // Location value and its source that address's host. The second gets a plain page and keeps both
  // fields, its link still without a scheme.
  f.add_item(server.host() + "/r/1", "old");
  f.add_item(server.host() + "/r/2", "kept");
  collect_main_texts(f.task, f.engine, f.store, 0);
  EXPECT_EQ(f.store.items[0][FIELD_LINK], "http://news.example.cn/2026/a.html");
  EXPECT_EQ(f.store.items[0][FIELD_SOURCE], "news.example.cn");
  EXPECT_EQ(f.store.items[1][FIELD_LINK], server.host() + "/r/2");
  EXPECT_EQ(f.store.items[1][FIELD_SOURCE], "kept");
}

TEST(ArticleTexts, FailedFetchGivesABlankMainText) {
  Fixture f;
  f.add_item("127.0.0.1:" + std::to_string(unused_port()) + "/a/1");
  collect_main_texts(f.task, f.engine, f.store, 0);
  // Blank means a single space here, not an empty string.
  EXPECT_EQ(f.store.mainTexts[0], " ");
}

TEST(ArticleTexts, MainTextComesFromTheLibraryWhenItIsThere) {
  const std::string library = built_program_folder() + "/libLorvikSHP.so";
  if (!std::filesystem::exists(library)) GTEST_SKIP() << "libLorvikSHP.so is not built";
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/a/5", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(article_page(5), "text/html");
    });
  });
  Fixture f;
  f.add_item(server.host() + "/a/5");
  ASSERT_TRUE(load_main_text_library(library));
  collect_main_texts(f.task, f.engine, f.store, 0);
  // The loaded library stays in force for the whole process. An empty path takes it out again,
  // which the second half of this test needs and which keeps it away from later tests.
  load_main_text_library("");
  EXPECT_NE(f.store.mainTexts[0].find(test::gbk("这是第5篇文章的正文段落")), std::string::npos)
      << utf8(f.store.mainTexts[0]);
  EXPECT_EQ(f.store.mainTexts[0].find(test::gbk("首页")), std::string::npos) << utf8(f.store.mainTexts[0]);

  // Without the library the same page has a blank main text.
  f.store.mainTexts[0].clear();
  collect_main_texts(f.task, f.engine, f.store, 0);
  EXPECT_EQ(f.store.mainTexts[0], " ");
}

}  // namespace

}  // namespace lorvik::collector
