#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>

#include "fetch/curl_fetch.h"
#include "local_servers.h"
#include "program_folder.h"
#include "core/process_state.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

constexpr long kShortTimeoutMs = 400;
constexpr std::size_t kBudget = kPageBufferSize;

class SingleFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    processState.logfp = std::tmpfile();
  }
  void TearDown() override { reset_globals(); }

  std::string log_text() {
    std::fflush(processState.logfp);
    std::rewind(processState.logfp);
    std::string text;
    int c;
    while ((c = std::fgetc(processState.logfp)) != EOF) text.push_back(static_cast<char>(c));
    return text;
  }

  static void use_proxy(const std::string& proxy) {
    processState.cursysconfig.proxyList.assign(100, std::string());
    processState.cursysconfig.proxyList[0] = proxy;
    processState.cursysconfig.proxyCount = 1;
  }
};

std::string body_of(const std::string& page) {
  const std::size_t end = page.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : page.substr(end + 4);
}

TEST_F(SingleFetch, PageKeepsHeadersAndIsCutAtTheClosingTag) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/p", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<html><body>text</body></HTML>after the end", "text/html");
    });
  });
  std::string page = "old";
  EXPECT_EQ(GetUrlContent_libcurl(server.host() + "/p", page, ""), 0);
  EXPECT_EQ(page.rfind("HTTP/1.1 200 OK\r\n", 0), 0u) << page;
  EXPECT_NE(page.find("Content-Type: text/html"), std::string::npos);
  EXPECT_EQ(body_of(page), "<html><body>text</body>");
  EXPECT_EQ(log_text().find(test::gbk("代理服务器")), std::string::npos);
}

TEST_F(SingleFetch, CookieIsSentOnlyWhenLongerThanFiveBytes) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/c", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content(q.has_header("Cookie") ? "cookie[" + q.get_header_value("Cookie") + "]" : "no cookie",
                    "text/plain");
    });
  });
  struct Case {
    std::string cookie, expected;
  } cases[] = {{" ", "no cookie"}, {"a=bcd", "no cookie"}, {"a=bcde", "cookie[a=bcde]"}, {"", "no cookie"}};
  for (const Case& c : cases) {
    std::string page;
    GetUrlContent_libcurl(server.host() + "/c", page, c.cookie);
    EXPECT_EQ(body_of(page), c.expected) << "cookie '" << c.cookie << "'";
  }
}

TEST_F(SingleFetch, ProxyIsUsedOnlyWhenLongerThanFiveBytes) {
  RawServer proxy([](int fd, const std::string&) {
    send_text(fd, "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\nvia proxy!");
  });
  LocalHttpServer origin([](httplib::Server& s) {
    s.Get("/x", [](const httplib::Request&, httplib::Response& r) { r.set_content("direct", "text/plain"); });
  });

  use_proxy("ab:12");  // 5 bytes: not a proxy
  std::string page;
  GetUrlContent_libcurl(origin.host() + "/x", page, "");
  EXPECT_EQ(body_of(page), "direct");
  EXPECT_TRUE(proxy.requests().empty());

  use_proxy(proxy.host());
  GetUrlContent_libcurl(origin.host() + "/x", page, "");
  EXPECT_EQ(body_of(page), "via proxy!");
  ASSERT_EQ(proxy.requests().size(), 1u);
  EXPECT_EQ(proxy.requests()[0].rfind("GET http://" + origin.host() + "/x HTTP/1.1\r\n", 0), 0u)
      << proxy.requests()[0];
}

// A result page of today's size (about 1 MB) is kept whole up to its closing tag.
TEST_F(SingleFetch, MegabytePageIsKeptWhole) {
  std::string body = "<html><body>";
  for (int i = 0; body.size() < 1100000; ++i) body += "<div class=\"r\">item " + std::to_string(i) + "</div>";
  const std::string html = body + "</body></html>";
  LocalHttpServer server([&html](httplib::Server& s) {
    s.Get("/big", [&html](const httplib::Request&, httplib::Response& r) {
      r.set_content(html + "tail after the page", "text/html");
    });
  });
  std::string page;
  GetUrlContent_libcurl(server.host() + "/big", page, "");
  EXPECT_EQ(body_of(page), body + "</body>");
}

TEST_F(SingleFetch, LargePageKeepsTheChunksThatFitBelowTheLimit) {
  std::string body;
  for (int i = 0; body.size() < kBudget + 50000; ++i) body += std::to_string(i % 10);
  body.resize(kBudget + 50000);
  LocalHttpServer server([&body](httplib::Server& s) {
    s.Get("/big",
          [&body](const httplib::Request&, httplib::Response& r) { r.set_content(body, "text/plain"); });
  });
  std::string page;
  GetUrlContent_libcurl(server.host() + "/big", page, "");
  EXPECT_LT(page.size(), kBudget);
  EXPECT_GT(page.size(), kBudget - 2 * 16384u);  // only chunks that no longer fit were dropped
  const std::string kept = body_of(page);
  // Headers and the leading chunks, then at most one later, smaller chunk from the end.
  ASSERT_GT(kept.size(), kBudget - 50000);
  std::size_t prefix = 0;
  while (prefix < kept.size() && kept[prefix] == body[prefix]) ++prefix;
  const std::string tail = kept.substr(prefix);
  EXPECT_EQ(body.compare(body.size() - tail.size(), tail.size(), tail), 0);
}

TEST_F(SingleFetch, ChunkRuleOfTheWriteCallback) {
  PageBuffer buffer;
  std::string filler(kBudget - 10, 'x');
  EXPECT_EQ(save_data(filler.data(), 1, filler.size(), &buffer), filler.size());
  std::string ten(10, 'a'), nine(9, 'b');
  EXPECT_EQ(save_data(ten.data(), 1, ten.size(), &buffer), 10u);  // would reach the budget: dropped
  EXPECT_EQ(buffer.page.size(), kBudget - 10);
  EXPECT_EQ(save_data(nine.data(), 1, nine.size(), &buffer), 9u);  // one byte below the budget still fits
  EXPECT_EQ(buffer.page.size(), kBudget - 1);
  EXPECT_EQ(buffer.page.back(), 'b');

  // A chunk counts up to its first zero byte; everything is reported consumed.
  buffer.page.clear();
  std::string withZero("ab\0cd", 5);
  EXPECT_EQ(save_data(withZero.data(), 1, 5, &buffer), 5u);
  EXPECT_EQ(buffer.page, "ab");
  EXPECT_EQ(buffer.scratch, "ab");
}

TEST_F(SingleFetch, FailedFetchLeavesAnEmptyPageAndLogsIt) {
  std::string page = "old";
  EXPECT_EQ(GetUrlContent_libcurl("127.0.0.1:" + std::to_string(unused_port()) + "/", page, ""), 0);
  EXPECT_EQ(page, "");
  EXPECT_NE(log_text().find(test::gbk("\n代理服务器或cookie设置问题，可能导致网页获取失败\n")),
            std::string::npos);
}

// Every way a request fails gives its own cause, in the outcome and in the log next to the URL;
// a good page is a success and logs nothing.
TEST_F(SingleFetch, FailedRequestsKeepTheirCause) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content(std::string(300, 'n'), "text/html");
    });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "text/html"); });
    s.Get("/good", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(300, 'g'), "text/html");
    });
  });
  std::atomic<bool> release{false};
  RawServer mute([&release](int, const std::string&) { hold_open(release, 3000); });
  // A plain HTTP server answers the TLS handshake with a plain error page.
  struct Case {
    std::string url;
    FetchFailure failure;
    long status;
    std::string logged;  // UTF-8; empty: nothing logged
  } cases[] = {
      {server.host() + "/good", FetchFailure::None, 200, ""},
      {server.host() + "/missing", FetchFailure::HttpStatus, 404, "原因：网站返回HTTP状态404"},
      {server.host() + "/empty", FetchFailure::Empty, 200, "原因：回答为空或过短"},
      {"127.0.0.1:" + std::to_string(unused_port()) + "/", FetchFailure::Refused, 0, "原因：连接被拒绝"},
      {mute.host() + "/", FetchFailure::TimedOut, 0, "原因：超时"},
      {"https://" + server.host() + "/good", FetchFailure::Tls, 0, "原因：TLS握手或证书错误"},
      {"nonexistent.invalid/", FetchFailure::HostNotFound, 0, "原因：无法解析主机名"},
  };
  for (const Case& c : cases) {
    std::rewind(processState.logfp);
    FetchOutcome outcome;
    std::string page;
    // Only the silent peer needs the short time-out; the others get room on a busy machine.
    const long timeoutMs = c.failure == FetchFailure::TimedOut ? kShortTimeoutMs : 10 * 1000;
    GetUrlContent_libcurl(c.url, page, "", timeoutMs, &outcome);
    EXPECT_EQ(outcome.failure, c.failure) << c.url << " " << outcome.detail;
    EXPECT_EQ(outcome.httpStatus, c.status) << c.url;
    const std::string log = log_text();
    if (c.logged.empty()) {
      EXPECT_EQ(log.find(test::gbk("网页获取失败")), std::string::npos) << c.url;
    } else {
      EXPECT_NE(log.find(test::gbk("网页获取失败：") + c.url + "\n"), std::string::npos) << c.url;
      EXPECT_NE(log.find(test::gbk(c.logged)), std::string::npos) << c.url;
    }
    std::fclose(processState.logfp);
    processState.logfp = std::tmpfile();
  }
  release = true;
}

// The configuration's fetchtimeout shortens the built-in time-outs, never lengthens them.
TEST_F(SingleFetch, ConfiguredTimeoutShortensTheBuiltInOne) {
  EXPECT_EQ(fetch_timeout_ms(kSingleFetchTimeoutMs), kSingleFetchTimeoutMs);
  processState.cursysconfig.fetchtimeout = 2;
  EXPECT_EQ(fetch_timeout_ms(kSingleFetchTimeoutMs), 2000);
  EXPECT_EQ(fetch_timeout_ms(500), 500);
}

TEST_F(SingleFetch, HttpsUrlIsFetchedAsWritten) {
  // The peer sees a TLS handshake (record type 0x16), not a plain request: the scheme was kept.
  RawServer tlsPeer([](int, const std::string&) {});
  std::string page = "old";
  GetUrlContent_libcurl("https://" + tlsPeer.host() + "/", page, "", kShortTimeoutMs);
  EXPECT_EQ(page, "");
  const std::vector<std::string> seen = tlsPeer.wait_for_requests(1, 3000);
  ASSERT_EQ(seen.size(), 1u);
  ASSERT_FALSE(seen[0].empty());
  EXPECT_EQ(seen[0][0], '\x16');
}

// Misbehaving peers: the page is empty or partial and the call returns within its time-out.
TEST_F(SingleFetch, MisbehavingServersGiveEmptyOrPartialPages) {
  RawServer resetter([](int fd, const std::string&) {
    send_text(fd, "HTTP/1.1 200 OK\r\nContent-Length: 10000\r\n\r\n" + std::string(3000, 'r'));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    reset_connection(fd);
  });
  std::atomic<bool> release{false};
  RawServer mute([&release](int, const std::string&) { hold_open(release, 3000); });
  RawServer badGzip([](int fd, const std::string&) {
    send_text(fd,
              "HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 20\r\nConnection: close\r\n\r\n"
              "this is not gzip!!!!");
  });

  std::string page;
  GetUrlContent_libcurl(resetter.host() + "/", page, "", kShortTimeoutMs);
  EXPECT_EQ(body_of(page), std::string(3000, 'r'));

  page = "old";
  GetUrlContent_libcurl(mute.host() + "/", page, "", kShortTimeoutMs);
  EXPECT_EQ(page, "");

  GetUrlContent_libcurl(badGzip.host() + "/", page, "", kShortTimeoutMs);
  EXPECT_NE(page.find("Content-Encoding: gzip"), std::string::npos);
  EXPECT_EQ(page.find("not gzip"), std::string::npos);
  release = true;
}

}  // namespace

}  // namespace lorvik::collector
