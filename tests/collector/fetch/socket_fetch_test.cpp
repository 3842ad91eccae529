/*
 * Runs GetUrlContentCookie against a raw local server and checks both ends of the exchange: the
 * request bytes the server recorded, and the page and result the caller gets. The server lambdas
 * decide how the connection ends: held open, flooded with data or reset. An exchange that was cut
 * short still answers 0 and keeps what arrived, while -1 stands for a failed look-up or connect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "fetch/socket_fetch.h"
#include "local_servers.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

constexpr int kShortReceiveMs = 200;

TEST(PlainSocketFetch, SendsTheExactRequestAndKeepsTheAnswerWithHeaders) {
  const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
  RawServer server([&](int fd, const std::string&) {
    send_text(fd, answer);
    wait_for_close(fd, 3000);  // a keep-alive peer: the page ends with the receive time-out
  });
  std::string page;
  EXPECT_EQ(GetUrlContentCookie(server.host() + "/as/as/count.php?p=mini&t=try", page, " ", kShortReceiveMs),
            0);
  EXPECT_EQ(page, answer);
  ASSERT_EQ(server.requests().size(), 1u);
  EXPECT_EQ(server.requests()[0], "GET /as/as/count.php?p=mini&t=try HTTP/1.1\r\nHOST: " + server.host() +
                                      "\r\nConnection: Keep-Alive\r\nCookie: \r\n\r\n");

  // No path: "/"; the cookie follows the colon directly.
  page.clear();
  GetUrlContentCookie(server.host(), page, "SUB=abc", kShortReceiveMs);
  ASSERT_EQ(server.requests().size(), 2u);
  EXPECT_EQ(server.requests()[1], "GET / HTTP/1.1\r\nHOST: " + server.host() +
                                      "\r\nConnection: Keep-Alive\r\nCookie:SUB=abc\r\n\r\n");
}

TEST(PlainSocketFetch, StopsAtTheReceiveBudget) {
  RawServer server([&](int fd, const std::string&) {
    send_text(fd, std::string(200000, 'b'));
    wait_for_close(fd, 5000);
  });
  std::string page;
  // A long receive time-out: only the budget of 194 receives can end this page early.
  EXPECT_EQ(GetUrlContentCookie(server.host() + "/", page, " ", 4000), 0);
  // 194 receives of at most 512 bytes give at most 99328 of the 200000 bytes sent. The lower bound
  // of 49664 leaves room for receives that return less than a full buffer.
  EXPECT_LE(page.size(), 194u * 512u);
  EXPECT_GT(page.size(), 194u * 256u);
}

TEST(PlainSocketFetch, LookUpAndConnectFailuresAnswerMinusOne) {
  std::string page;
  EXPECT_EQ(GetUrlContentCookie("no-such-host.invalid/x", page, " ", kShortReceiveMs), -1);
  EXPECT_EQ(
      GetUrlContentCookie("127.0.0.1:" + std::to_string(unused_port()) + "/x", page, " ", kShortReceiveMs),
      -1);
  EXPECT_EQ(page, "");
}

TEST(PlainSocketFetch, PeerResetEndsThePage) {
  RawServer server([](int fd, const std::string&) {
    send_text(fd, "HTTP/1.1 200 OK\r\n\r\npartial");
    reset_connection(fd);
  });
  std::string page;
  EXPECT_EQ(GetUrlContentCookie(server.host() + "/", page, " ", 2000), 0);
  // A reset can discard bytes that arrived but were not yet read, so an empty page is as valid
  // here as one that begins with the status line.
  EXPECT_TRUE(page.empty() || page.rfind("HTTP/1.1 200 OK", 0) == 0) << page;
}

}  // namespace

}  // namespace lorvik::collector
