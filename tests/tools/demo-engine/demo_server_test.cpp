// The demo engine as a server on 127.0.0.1, started in-process.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>
#include <vector>

#include "demo_cutting.h"
#include "demo_engine.h"
#include "program_folder.h"

namespace lorvik::demo {

using namespace lorvik::test;

namespace {

// Port 0 gives each engine a free port, so tests do not collide. The port in use has to be read
// from the engine after start().
demo::DemoEngineOptions options_for_test() {
  lorvik::demo::DemoEngineOptions options;
  options.port = 0;
  options.seed = 3;
  return options;
}

// Encodes each byte, even plain letters: "A" (0x41) becomes "%41". The loop variable is unsigned
// because GBK bytes from 0x80 up would otherwise give a negative index into kHex.
std::string percent_encoded(const std::string& bytes) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) out += std::string("%") + kHex[c >> 4] + kHex[c & 15];
  return out;
}

// The query is turned into GBK before it is percent-encoded, so the address carries GBK bytes and
// not UTF-8.
std::string search_path(const std::string& utf8Query, const char* field, int page) {
  return "/s?q=" + percent_encoded(test::gbk(utf8Query)) + "&field=" + field +
         "&page=" + std::to_string(page);
}

// The path of a link the collector would fetch (host and port dropped).
std::string path_of(const std::string& link) {
  return link.substr(link.find('/', std::string("http://").size()));
}

struct Answer {
  int status = -1;  // -1: no answer
  std::string body;
};

// Each call makes its own client and so its own connection. The parallel test and the connection
// count below both rely on that.
Answer get(int port, const std::string& path) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(10);
  auto result = client.Get(path);
  if (!result) return {};
  return {result->status, result->body};
}

}  // namespace

TEST(DemoEngineServer, AnswersTheCollectorsAddressesAndCountsThem) {
  lorvik::demo::DemoEngine engine(options_for_test());
  ASSERT_TRUE(engine.start()) << engine.error();
  const int port = engine.port();

  Answer results = get(port, search_path("新能源 汽车", "title", 0));
  ASSERT_EQ(results.status, 200);
  auto items = cut_items(results.body);
  ASSERT_EQ(items.size(), 10u);
  for (const auto& item : items) {
    EXPECT_EQ(item[kLink].rfind("http://" + engine.address() + "/a/", 0), 0u) << item[kLink];
    EXPECT_NE(item[kTitle].find(test::gbk("汽车")), std::string::npos);
  }
  // A page past the end has no items but still counts as a search, which makes it the second one
  // in the counters below.
  EXPECT_TRUE(cut_items(get(port, search_path("新能源 汽车", "full", 9)).body).empty());

  // The repost list address is the engine's address followed by the same-news link.
  Answer reposts = get(port, items[0][kSameLink]);
  ASSERT_EQ(reposts.status, 200);
  EXPECT_EQ(cut_items(reposts.body).size(), static_cast<std::size_t>(std::stoi(items[0][kSameCount])));

  // The path is taken from the link as cut from the page, so this also shows that the links lead
  // back to this server.
  for (int i = 0; i < 3; ++i) {
    Answer article = get(port, path_of(items[i][kLink]));
    ASSERT_EQ(article.status, 200) << items[i][kLink];
    EXPECT_NE(article.body.find("<h1>" + items[i][kTitle] + "</h1>"), std::string::npos);
  }
  EXPECT_EQ(get(port, "/a/000000000000-t0-0-.html").status, 404);
  EXPECT_EQ(get(port, "/favicon.ico").status, 404);

  // Two searches, one repost list, four articles and the icon make 2 + 1 + 4 + 1 = 8 requests. The
  // unknown article counts as an article although its answer was 404, while the icon is in the
  // total only.
  lorvik::demo::DemoEngineStats stats = engine.stats();
  EXPECT_EQ(stats.search, 2);
  EXPECT_EQ(stats.same, 1);
  EXPECT_EQ(stats.article, 4);
  EXPECT_EQ(stats.requests, 8);
  // The requests came one after another, so there was never more than one article in progress.
  EXPECT_EQ(stats.maxConcurrentArticles, 1);

  // The stats page says the same and is not counted itself.
  Answer text = get(port, "/stats");
  EXPECT_EQ(text.body, "requests=8\nsearch=2\nsame=1\narticle=4\nmax_concurrent_articles=1\n");
  EXPECT_EQ(get(port, "/stats").body, text.body);
  engine.stop();
  EXPECT_FALSE(engine.running());
}

TEST(DemoEngineServer, SiteQueryThroughTheServer) {
  lorvik::demo::DemoEngine engine(options_for_test());
  ASSERT_TRUE(engine.start());
  auto items = cut_items(get(engine.port(), search_path("site:news.example.com 地铁", "title", 0)).body);
  ASSERT_EQ(items.size(), 10u);
  for (const auto& item : items) {
    EXPECT_NE(item[kLink].find("news.example.com"), std::string::npos);
    // The link names another host, but path_of drops it and the request goes to the engine, which
    // must know the article by its path alone.
    EXPECT_EQ(get(engine.port(), path_of(item[kLink])).status, 200) << item[kLink];
  }
}

TEST(DemoEngineServer, DelayHoldsEveryAnswer) {
  lorvik::demo::DemoEngineOptions options = options_for_test();
  options.delayMs = 150;
  lorvik::demo::DemoEngine engine(options);
  ASSERT_TRUE(engine.start());
  // The second path is unknown to the engine, so the delay is checked on an error answer as well.
  // Any status will do here, as long as there is an answer.
  for (const std::string& path : {search_path("水价", "title", 0), std::string("/nothing")}) {
    auto begin = std::chrono::steady_clock::now();
    EXPECT_GT(get(engine.port(), path).status, 0);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(150)) << path;
  }
}

TEST(DemoEngineServer, StopsAfterMaxRequests) {
  lorvik::demo::DemoEngineOptions options = options_for_test();
  options.maxRequests = 3;
  lorvik::demo::DemoEngine engine(options);
  ASSERT_TRUE(engine.start());
  const int port = engine.port();
  // All three requests up to the limit must get their full answer, including the last one, which
  // triggers the stop.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(get(port, search_path("水价", "title", i)).status, 200) << i;
  engine.wait();  // returns because the limit was reached
  EXPECT_FALSE(engine.running());
  // The port was read before the stop, so this asks the same address again. It gets the -1 of a
  // default Answer, and the counters below stay at 3 and can still be read.
  EXPECT_EQ(get(port, search_path("水价", "title", 0)).status, -1) << "no answer any more";
  EXPECT_EQ(engine.stats().requests, 3);
  EXPECT_EQ(engine.stats().search, 3);
}

TEST(DemoEngineServer, CountsArticleRequestsInFlightAtOnce) {
  lorvik::demo::DemoEngineOptions options = options_for_test();
  // The delay keeps each article request open long enough for the requests of the other threads to
  // arrive. Without it they could finish one by one and the peak would stay lower.
  options.delayMs = 300;
  lorvik::demo::DemoEngine engine(options);
  ASSERT_TRUE(engine.start());
  const int port = engine.port();
  std::vector<std::string> paths;
  for (int page = 0; page < 2; ++page) {
    for (const auto& item : cut_items(get(port, search_path("公交", "title", page)).body))
      paths.push_back(path_of(item[kLink]));
  }
  // fetch_parallel indexes paths up to 19, so fewer entries must end the test here.
  ASSERT_EQ(paths.size(), 20u);

  // Three one after another, then fifteen at once, then twenty at once: all are answered.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(get(port, paths[i]).status, 200);
  EXPECT_EQ(engine.stats().maxConcurrentArticles, 1);
  auto fetch_parallel = [&](std::size_t count) {
    // The list has its full size from the start and each thread writes its own element only, so no
    // lock is needed. The results are read after all threads have been joined.
    std::vector<int> statuses(count, -1);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < count; ++i)
      threads.emplace_back([&, i] { statuses[i] = get(port, paths[i]).status; });
    for (auto& t : threads) t.join();
    for (int status : statuses) EXPECT_EQ(status, 200);
  };
  fetch_parallel(15);
  // The counter keeps the highest number so far. It rises from 1 to 15 and then to 20, which also
  // shows that the engine handles twenty articles at once without making one wait for another.
  EXPECT_EQ(engine.stats().maxConcurrentArticles, 15);
  fetch_parallel(20);
  EXPECT_EQ(engine.stats().maxConcurrentArticles, 20);
  // The two result pages fetched at the start are searches and do not appear in this sum.
  EXPECT_EQ(engine.stats().article, 3 + 15 + 20);
}

TEST(DemoEngineServer, PortInUseIsAnError) {
  lorvik::demo::DemoEngine first(options_for_test());
  ASSERT_TRUE(first.start());
  lorvik::demo::DemoEngineOptions options = options_for_test();
  // The first engine stays alive to the end of the test and so keeps the port taken. The second
  // must report that through start() and name the port in its error text.
  options.port = first.port();
  lorvik::demo::DemoEngine second(options);
  EXPECT_FALSE(second.start());
  EXPECT_NE(second.error().find(std::to_string(first.port())), std::string::npos);
}

// A client that keeps its connection serves many requests over it; the engine counts
// connections apart from requests, and its stop does not wait for the idle connection.
TEST(DemoEngineServer, KeepsConnectionsAliveAndCountsThem) {
  DemoEngine engine(options_for_test());
  ASSERT_TRUE(engine.start()) << engine.error();
  httplib::Client kept("127.0.0.1", engine.port());
  kept.set_keep_alive(true);
  // All twelve requests go through the one client and must share its connection.
  for (int i = 0; i < 12; ++i) {
    auto answer = kept.Get(search_path("环保", "title", 0));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
  }
  EXPECT_EQ(get(engine.port(), search_path("环保", "title", 1)).status, 200);  // a client of its own
  const DemoEngineStats stats = engine.stats();
  // Twelve requests over the kept connection and one from get() make 13 searches over 2
  // connections.
  EXPECT_EQ(stats.search, 13);
  EXPECT_EQ(stats.connections, 2);
  // The kept client still exists here, so its idle connection may be open while the engine stops.
  const auto start = std::chrono::steady_clock::now();
  engine.stop();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

}  // namespace lorvik::demo
