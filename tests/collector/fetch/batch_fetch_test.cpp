#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "fetch/curl_fetch.h"
#include "local_servers.h"
#include "core/process_state.h"
#include "program_folder.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

constexpr int kLatencyMs = 300;

// Answers /p?i=N with "page N" after the latency, counting requests and how many were in flight.
class SlowServer {
 public:
  SlowServer()
      : server([this](httplib::Server& s) {
          s.Get("/p", [this](const httplib::Request& q, httplib::Response& r) {
            ++requests;
            const int now = ++inFlight;
            int seen = maxInFlight.load();
            while (now > seen && !maxInFlight.compare_exchange_weak(seen, now)) {}
            std::this_thread::sleep_for(std::chrono::milliseconds(kLatencyMs));
            --inFlight;
            r.set_content("page " + q.get_param_value("i"), "text/plain");
          });
        }) {}
  std::string url(int i) const { return server.host() + "/p?i=" + std::to_string(i); }
  std::atomic<int> requests{0}, inFlight{0}, maxInFlight{0};

 private:
  LocalHttpServer server;
};

std::string body_of(const std::string& page) {
  const std::size_t end = page.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : page.substr(end + 4);
}

class BatchFetch : public ::testing::Test {
 protected:
  void SetUp() override { reset_globals(); }
  void TearDown() override { reset_globals(); }
};

TEST_F(BatchFetch, FifteenPagesAtOnceEachInItsOwnBufferInUrlOrder) {
  SlowServer server;
  std::vector<std::string> urls;
  for (int i = 0; i < 15; ++i) urls.push_back(server.url(i));

  std::vector<std::string> pages;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(GetUrlContent_multi_libcurl(urls, 15, pages), 0);
  const auto elapsed = std::chrono::steady_clock::now() - start;

  EXPECT_EQ(server.maxInFlight.load(), 15);  // all transfers overlapped
  EXPECT_LT(elapsed, std::chrono::milliseconds(2 * kLatencyMs));
  for (int i = 0; i < 15; ++i) {
    const std::string& page = pages[static_cast<std::size_t>(i)];
    EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << i;
    EXPECT_EQ(body_of(page), "page " + std::to_string(i));
  }
}

TEST_F(BatchFetch, MoreThanFifteenUrlsFetchNothing) {
  SlowServer server;
  std::vector<std::string> urls;
  for (int i = 0; i < 16; ++i) urls.push_back(server.url(i));
  std::vector<std::string> pages(kBatchSize);
  pages[0] = "left from before";
  EXPECT_EQ(GetUrlContent_multi_libcurl(urls, 16, pages), -1);
  EXPECT_EQ(server.requests.load(), 0);
}

TEST_F(BatchFetch, FailedTransferLeavesItsBufferEmptyWhileOthersSucceed) {
  SlowServer server;
  std::atomic<bool> release{false};
  RawServer mute([&release](int, const std::string&) { hold_open(release, 3000); });
  std::vector<std::string> urls = {server.url(0), "127.0.0.1:" + std::to_string(unused_port()) + "/",
                                   server.url(2), mute.host() + "/", server.url(4)};
  std::vector<std::string> pages(kBatchSize, "stale");
  processState.logfp = std::tmpfile();

  EXPECT_EQ(GetUrlContent_multi_libcurl(urls, 5, pages, 2 * kLatencyMs), 0);
  EXPECT_EQ(body_of(pages[0]), "page 0");
  EXPECT_EQ(pages[1], "");  // refused
  EXPECT_EQ(body_of(pages[2]), "page 2");
  EXPECT_EQ(pages[3], "");  // timed out
  EXPECT_EQ(body_of(pages[4]), "page 4");
  for (std::size_t i = 5; i < pages.size(); ++i) EXPECT_EQ(pages[i], "") << i;
  release = true;

  // Each failed transfer is logged with its own cause.
  std::rewind(processState.logfp);
  std::string log;
  for (int c; (c = std::fgetc(processState.logfp)) != EOF;) log.push_back(static_cast<char>(c));
  const std::string refused = gbk("网页获取失败：") + urls[1] + "\n\t\t" + gbk("原因：连接被拒绝");
  const std::string timedOut = gbk("网页获取失败：") + urls[3] + "\n\t\t" + gbk("原因：超时");
  EXPECT_NE(log.find(refused), std::string::npos) << log;
  EXPECT_NE(log.find(timedOut), std::string::npos) << log;
}

// Batch pages of about 1 MB arrive whole; the next batch releases the buffers of the last one
// instead of keeping their size.
TEST_F(BatchFetch, MegabytePagesArriveWholeAndAreReleasedByTheNextBatch) {
  std::string big;
  for (int i = 0; big.size() < 1000000; ++i) big += "<p>row " + std::to_string(i) + "</p>";
  LocalHttpServer server([&big](httplib::Server& s) {
    s.Get("/big", [&big](const httplib::Request& q, httplib::Response& r) {
      r.set_content(q.get_param_value("i") + big, "text/plain");
    });
    s.Get("/small",
          [](const httplib::Request&, httplib::Response& r) { r.set_content("small", "text/plain"); });
  });
  const std::vector<std::string> bigUrls = {server.host() + "/big?i=0", server.host() + "/big?i=1"};
  std::vector<std::string> pages;
  EXPECT_EQ(GetUrlContent_multi_libcurl(bigUrls, 2, pages, 20000), 0);
  EXPECT_EQ(body_of(pages[0]), "0" + big);
  EXPECT_EQ(body_of(pages[1]), "1" + big);

  EXPECT_EQ(GetUrlContent_multi_libcurl({server.host() + "/small"}, 1, pages, 20000), 0);
  EXPECT_EQ(body_of(pages[0]), "small");
  EXPECT_LT(pages[0].capacity(), 4096u);
  EXPECT_LT(pages[1].capacity(), 4096u);
}

TEST_F(BatchFetch, ChunkRuleHoldsPerBuffer) {
  std::string filler(kPageBufferSize - 5, 'x'), five(5, 'y'), four(4, 'z');
  std::array<PageBuffer, 2> buffers;
  void* second = &buffers[1];
  save_data(filler.data(), 1, filler.size(), second);
  save_data(five.data(), 1, five.size(), second);
  save_data(four.data(), 1, four.size(), second);
  EXPECT_EQ(buffers[1].page.size(), kPageBufferSize - 1u);
  EXPECT_EQ(buffers[1].page.substr(kPageBufferSize - 5u), "zzzz");
  EXPECT_EQ(buffers[1].scratch, "zzzz");
  EXPECT_EQ(buffers[0].page, "");
}

}  // namespace

}  // namespace lorvik::collector
