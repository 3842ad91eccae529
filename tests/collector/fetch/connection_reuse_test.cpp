// Connections kept open between fetches: fewer connections than requests to one host, and
// nothing of one request (cookie, user agent, proxy, time-out, a broken connection) reaching
// the next.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/process_state.h"
#include "fetch/curl_fetch.h"
#include "local_servers.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

constexpr long kShortTimeoutMs = 300;
constexpr long kRoomyTimeoutMs = 10 * 1000;

// What the server saw of one request.
struct Seen {
  std::string path;
  int clientPort = 0;  // one TCP connection per client port
  bool hasCookie = false;
  std::string cookie, userAgent;
};

// A keep-alive server: /ok answers at once (with a cookie to set), /slow after a second. Records
// every request with the client port it came from.
class CountingServer {
 public:
  CountingServer()
      : server([this](httplib::Server& s) {
          s.set_keep_alive_max_count(100);
          s.Get("/ok", [this](const httplib::Request& q, httplib::Response& r) {
            record(q);
            r.set_header("Set-Cookie", "fromserver=123456; Path=/");
            r.set_content("<html>page " + q.get_param_value("i") + std::string(200, '.') + "</html>",
                          "text/html");
          });
          s.Get("/slow", [this](const httplib::Request& q, httplib::Response& r) {
            record(q);
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            r.set_content(std::string(300, 's'), "text/html");
          });
        }) {}

  int port() const { return server.port(); }
  std::string url(const std::string& path, int i = 0) const {
    return server.host() + path + "?i=" + std::to_string(i);
  }
  std::vector<Seen> seen() {
    std::lock_guard<std::mutex> lock(mutex);
    return requests;
  }
  std::size_t connections() {
    std::set<int> ports;
    for (const Seen& s : seen()) ports.insert(s.clientPort);
    return ports.size();
  }

 private:
  void record(const httplib::Request& q) {
    Seen s;
    s.path = q.path;
    s.clientPort = q.remote_port;
    s.hasCookie = q.has_header("Cookie");
    s.cookie = q.get_header_value("Cookie");
    s.userAgent = q.get_header_value("User-Agent");
    std::lock_guard<std::mutex> lock(mutex);
    requests.push_back(s);
  }

  std::mutex mutex;
  std::vector<Seen> requests;
  LocalHttpServer server;  // last: stopped before the records go
};

// Close-on-exec flags of this process's connections to port (true: set).
std::vector<bool> close_on_exec_of_connections_to(int port) {
  std::vector<bool> flags;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET ||
        ntohs(peer.sin_port) != port)
      continue;
    flags.push_back((::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0);
  }
  return flags;
}

bool whole_page(const std::string& page, int i) {
  return page.rfind("HTTP/1.1 200 OK\r\n", 0) == 0 &&
         page.find("<html>page " + std::to_string(i) + "....") != std::string::npos;
}

class ConnectionReuse : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    processState.logfp = std::tmpfile();
  }
  void TearDown() override { reset_globals(); }
};

TEST_F(ConnectionReuse, SingleFetchesToOneHostShareAConnection) {
  CountingServer server;
  constexpr int kRequests = 8;
  for (int i = 0; i < kRequests; ++i) {
    std::string page;
    GetUrlContent_libcurl(server.url("/ok", i), page, "", kRoomyTimeoutMs);
    EXPECT_TRUE(whole_page(page, i)) << page;
  }
  ASSERT_EQ(server.seen().size(), static_cast<std::size_t>(kRequests));
  EXPECT_EQ(server.connections(), 1u);
}

TEST_F(ConnectionReuse, BatchTransfersEachHaveAConnectionOfTheirOwn) {
  CountingServer server;
  constexpr int kBatch = 5, kBatches = 3;
  for (int b = 0; b < kBatches; ++b) {
    std::vector<std::string> urls, pages;
    for (int i = 0; i < kBatch; ++i) urls.push_back(server.url("/ok", b * kBatch + i));
    EXPECT_EQ(GetUrlContent_multi_libcurl(urls, kBatch, pages, kRoomyTimeoutMs), 0);
    for (int i = 0; i < kBatch; ++i) EXPECT_TRUE(whole_page(pages[i], b * kBatch + i)) << pages[i];
  }
  ASSERT_EQ(server.seen().size(), static_cast<std::size_t>(kBatch * kBatches));
  // Batches never reuse a connection, also not one a single fetch left open.
  std::string page;
  GetUrlContent_libcurl(server.url("/ok", 99), page, "", kRoomyTimeoutMs);
  std::vector<std::string> pages;
  GetUrlContent_multi_libcurl({server.url("/ok", 100)}, 1, pages, kRoomyTimeoutMs);
  EXPECT_TRUE(whole_page(pages[0], 100)) << pages[0];
  EXPECT_EQ(server.connections(), static_cast<std::size_t>(kBatch * kBatches + 2));
}

// A kept connection is not handed on to a program the collector starts.
TEST_F(ConnectionReuse, KeptConnectionsCloseOnExec) {
  CountingServer server;
  std::string page;
  GetUrlContent_libcurl(server.url("/ok", 1), page, "", kRoomyTimeoutMs);
  std::vector<std::string> pages;
  GetUrlContent_multi_libcurl({server.url("/ok", 2), server.url("/ok", 3)}, 2, pages, kRoomyTimeoutMs);
  const std::vector<bool> flags = close_on_exec_of_connections_to(server.port());
  ASSERT_GE(flags.size(), 1u);  // the single fetch's connection (the batch closed its own)
  for (bool closeOnExec : flags) EXPECT_TRUE(closeOnExec);
}

// The second request goes over the connection of the first, yet carries none of its cookie,
// nor the cookie the server set; each fetch path sends its own user agent.
TEST_F(ConnectionReuse, CookieAndUserAgentOfOneRequestNeverReachTheNext) {
  CountingServer server;
  std::string page;
  GetUrlContent_libcurl(server.url("/ok", 1), page, "session=abcdef", kRoomyTimeoutMs);
  GetUrlContent_libcurl(server.url("/ok", 2), page, "", kRoomyTimeoutMs);
  std::vector<std::string> pages;
  GetUrlContent_multi_libcurl({server.url("/ok", 3)}, 1, pages, kRoomyTimeoutMs);
  GetUrlContent_libcurl(server.url("/ok", 4), page, " ", kRoomyTimeoutMs);

  const std::vector<Seen> seen = server.seen();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].clientPort, seen[1].clientPort);  // the same connection
  EXPECT_EQ(seen[1].clientPort, seen[3].clientPort);
  EXPECT_EQ(seen[0].cookie, "session=abcdef");
  for (std::size_t i = 1; i < seen.size(); ++i)
    EXPECT_FALSE(seen[i].hasCookie) << i << ": " << seen[i].cookie;
  const std::string single = seen[0].userAgent;
  EXPECT_NE(single.find("MSIE 8.0"), std::string::npos) << single;
  EXPECT_EQ(seen[1].userAgent, single);
  EXPECT_NE(seen[2].userAgent.find("MSIE 6.0"), std::string::npos) << seen[2].userAgent;
  EXPECT_EQ(seen[3].userAgent, single);
}

TEST_F(ConnectionReuse, ProxyOfOneRequestIsNotUsedByTheNext) {
  RawServer proxy([](int fd, const std::string&) {
    send_text(fd, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nvia proxy!");
  });
  CountingServer origin;
  processState.cursysconfig.proxyList.assign(1, proxy.host());
  processState.cursysconfig.proxyCount = 1;
  std::string page;
  GetUrlContent_libcurl(origin.url("/ok", 1), page, "", kRoomyTimeoutMs);
  EXPECT_NE(page.find("via proxy!"), std::string::npos) << page;

  processState.cursysconfig.proxyList.clear();
  processState.cursysconfig.proxyCount = 0;
  GetUrlContent_libcurl(origin.url("/ok", 2), page, "", kRoomyTimeoutMs);
  EXPECT_TRUE(whole_page(page, 2)) << page;
  EXPECT_EQ(proxy.requests().size(), 1u);
  EXPECT_EQ(origin.seen().size(), 1u);
}

// A request that timed out or found no server leaves nothing behind: the next request to the
// same host gets its page, in both fetch paths.
TEST_F(ConnectionReuse, FailedRequestDoesNotSpoilTheNext) {
  CountingServer server;
  const std::string nowhere = "127.0.0.1:" + std::to_string(unused_port()) + "/";
  std::string page;
  FetchOutcome outcome;
  GetUrlContent_libcurl(server.url("/ok", 1), page, "", kRoomyTimeoutMs);
  ASSERT_TRUE(whole_page(page, 1));

  GetUrlContent_libcurl(server.url("/slow"), page, "", kShortTimeoutMs, &outcome);
  EXPECT_EQ(outcome.failure, FetchFailure::TimedOut);
  GetUrlContent_libcurl(server.url("/ok", 2), page, "", kRoomyTimeoutMs, &outcome);
  EXPECT_EQ(outcome.failure, FetchFailure::None);
  EXPECT_TRUE(whole_page(page, 2)) << page;

  GetUrlContent_libcurl(nowhere, page, "", kRoomyTimeoutMs, &outcome);
  EXPECT_EQ(outcome.failure, FetchFailure::Refused);
  GetUrlContent_libcurl(server.url("/ok", 3), page, "", kRoomyTimeoutMs, &outcome);
  EXPECT_EQ(outcome.failure, FetchFailure::None);
  EXPECT_TRUE(whole_page(page, 3)) << page;

  std::vector<std::string> pages;
  GetUrlContent_multi_libcurl({server.url("/ok", 4), server.url("/slow"), nowhere}, 3, pages,
                              kShortTimeoutMs * 2);
  EXPECT_TRUE(whole_page(pages[0], 4)) << pages[0];
  EXPECT_EQ(pages[1], "");
  EXPECT_EQ(pages[2], "");
  GetUrlContent_multi_libcurl({server.url("/ok", 5), server.url("/ok", 6), server.url("/ok", 7)}, 3, pages,
                              kRoomyTimeoutMs);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(whole_page(pages[i], 5 + i)) << pages[i];
}

// A server that closes every connection after its answer, without saying so: each request finds
// the kept connection gone and opens a new one; every page arrives whole.
TEST_F(ConnectionReuse, ServerClosingAfterEachAnswerStillGivesEveryPage) {
  RawServer closer([](int fd, const std::string& request) {
    const std::size_t at = request.find("i=");
    const std::string i =
        at == std::string::npos ? "?" : request.substr(at + 2, request.find(' ', at) - at - 2);
    const std::string body = "<html>page " + i + std::string(200, '.') + "</html>";
    send_text(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
  });
  const auto url = [&closer](int i) { return closer.host() + "/p?i=" + std::to_string(i); };
  for (int i = 0; i < 4; ++i) {
    std::string page;
    GetUrlContent_libcurl(url(i), page, "", kRoomyTimeoutMs);
    EXPECT_TRUE(whole_page(page, i)) << page;
  }
  for (int b = 0; b < 2; ++b) {
    std::vector<std::string> pages;
    GetUrlContent_multi_libcurl({url(10 * b + 1), url(10 * b + 2), url(10 * b + 3)}, 3, pages,
                                kRoomyTimeoutMs);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(whole_page(pages[i], 10 * b + 1 + i)) << pages[i];
  }
  EXPECT_EQ(closer.requests().size(), 10u);
}

}  // namespace

}  // namespace lorvik::collector
