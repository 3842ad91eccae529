#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "local_servers.h"
#include "twitter_answer.h"
#include "twitter_search.h"

namespace lorvik::twitter {

using namespace lorvik::test;

namespace {

const char* kAnswer = R"({
  "data": [
    {"id": "1700000000000000002", "text": "second post 😀", "author_id": "42", "created_at": "2024-03-05T08:09:10.000Z"},
    {"id": "1700000000000000001", "text": "first post", "author_id": "7", "created_at": "2024-03-05T08:00:00.000Z"}
  ],
  "includes": {"users": [{"id": "42", "name": "陶喆", "username": "davidtao"}, {"id": "7", "name": "", "username": "plain"}]},
  "meta": {"newest_id": "1700000000000000002", "oldest_id": "1700000000000000001", "result_count": 2}
})";

TEST(RecentSearchAnswer, PostsComeOldestFirstWithTheirAuthors) {
  std::vector<TwitterItem> items;
  std::vector<std::string> wrong;
  ASSERT_TRUE(ParseRecentSearchAnswer(kAnswer, items, wrong));
  EXPECT_TRUE(wrong.empty());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].TID, 1700000000000000001);
  EXPECT_EQ(items[0].AuthorName, "plain");  // no display name: the user name
  EXPECT_EQ(items[0].Url, "https://twitter.com/plain/status/1700000000000000001");
  EXPECT_EQ(items[1].AuthorName, "陶喆");
  EXPECT_EQ(items[1].Content, "second post 😀");
  EXPECT_EQ(items[1].CTime, 1709626150);
}

TEST(RecentSearchAnswer, BrokenAnswers) {
  struct Case {
    const char* json;
    bool isObject;
    std::size_t items, messages;
  } cases[] = {
      {"", false, 0, 1},
      {"[1,2]", false, 0, 1},
      {"{\"data\": [", false, 0, 1},
      {"{\"meta\": {\"result_count\": 0}}", true, 0, 0},
      {"{\"data\": 5}", true, 0, 1},
      {"{\"data\": [{\"text\": \"no id\"}, {\"id\": \"x1\", \"text\": \"bad id\"}, {\"id\": 9, \"text\": "
       "\"ok\"},"
       " {\"id\": \"10\"}, 7]}",
       true, 1, 1},
      {"{\"errors\": [{\"message\": \"partial failure\"}], \"data\": [{\"id\": \"3\", \"text\": \"t\", "
       "\"created_at\": 5}]}",
       true, 1, 1},
      {"{\"data\": [{\"id\": \"3\", \"text\": \"\xFF\xFE\"}]}", false, 0, 1},  // invalid UTF-8
  };
  for (const Case& c : cases) {
    std::vector<TwitterItem> items;
    std::vector<std::string> wrong;
    EXPECT_EQ(ParseRecentSearchAnswer(c.json, items, wrong), c.isObject) << c.json;
    EXPECT_EQ(items.size(), c.items) << c.json;
    EXPECT_EQ(wrong.size(), c.messages) << c.json;
  }
  EXPECT_EQ(RecentSearchRefusal(R"({"title":"Unauthorized","detail":"Token rejected","status":401})"),
            "Unauthorized: Token rejected");
  EXPECT_EQ(RecentSearchRefusal("not json"), "");
}

TEST(TwitterSearch, SendsQuerySinceIdAndTokenAndUsesTheFirstUsableProxy) {
  RawServer proxy([](int fd, const std::string&) {
    send_text(
        fd,
        std::string(
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: ") +
            std::to_string(std::string(kAnswer).size()) + "\r\n\r\n" + kAnswer);
  });
  MTwitterSearch search("http://search.example/2/tweets/search/recent", "secret-token");
  std::vector<TwitterItem> items =
      search.GetPage({"short", proxy.host()}, "朱镕基 lang:zh", {"1699"}, 2000, 10);
  EXPECT_TRUE(search.wrong.empty());
  EXPECT_EQ(items.size(), 2u);
  ASSERT_EQ(proxy.requests().size(), 1u);
  const std::string request = proxy.requests()[0];
  EXPECT_EQ(
      request.rfind(
          "GET http://search.example/2/tweets/search/recent?query=%E6%9C%B1%E9%95%95%E5%9F%BA%20lang%3Azh&",
          0),
      0u)
      << request;
  EXPECT_NE(request.find("&since_id=1699 HTTP/1.1\r\n"), std::string::npos);
  EXPECT_NE(request.find("\r\nAuthorization: Bearer secret-token\r\n"), std::string::npos);
}

TEST(TwitterSearch, FailuresAreReportedWithoutTheToken) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/refuse", [](const httplib::Request&, httplib::Response& r) {
      r.status = 401;
      r.set_content(R"({"title":"Unauthorized","detail":"Unauthorized","status":401})", "application/json");
    });
  });
  std::atomic<bool> release{false};
  RawServer mute([&release](int, const std::string&) { hold_open(release, 3000); });
  struct Case {
    std::string url, expected;
  } cases[] = {
      {"http://" + server.host() + "/refuse", "HTTP 401"},
      {"http://" + mute.host() + "/", "微博搜索请求失败"},
      {"http://127.0.0.1:" + std::to_string(unused_port()) + "/", "微博搜索请求失败"},
  };
  for (const Case& c : cases) {
    MTwitterSearch search(c.url, "secret-token");
    EXPECT_TRUE(search.GetPage({}, "q", {""}, 300, 1).empty());
    ASSERT_EQ(search.wrong.size(), 1u) << c.url;
    EXPECT_NE(search.wrong[0].find(c.expected), std::string::npos) << search.wrong[0];
    EXPECT_EQ(search.wrong[0].find("secret-token"), std::string::npos);
  }
  release = true;
}

// The page token goes out as asked and the answer's token of the next page comes back; refusing
// statuses are told apart from other failures.
TEST(TwitterSearch, PageTokensAndRefusals) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/search", [](const httplib::Request& q, httplib::Response& r) {
      const std::string token = q.has_param("pagination_token") ? q.get_param_value("pagination_token") : "";
      r.set_content(R"({"data":[{"id":"5","text":"t"}],"meta":{"next_token":"after-)" + token + R"("}})",
                    "application/json");
    });
    s.Get(R"(/status/(\d+))", [](const httplib::Request& q, httplib::Response& r) {
      r.status = std::stoi(q.matches[1]);
      r.set_content(R"({"title":"No"})", "application/json");
    });
  });
  MTwitterSearch search("http://" + server.host() + "/search", "t");
  EXPECT_EQ(search.GetPage({}, "q", {""}, 2000, 1, "abc").size(), 1u);
  EXPECT_EQ(search.nextPageToken, "after-abc");
  EXPECT_TRUE(search.requestSent);
  EXPECT_FALSE(search.requestFailed);
  EXPECT_FALSE(search.refused);

  struct Case {
    int status;
    bool refused;
    const char* named;  // in the message
  } cases[] = {{401, true, "twitterbearertoken"},
               {403, true, "twittersearchurl"},
               {429, true, "timeinterval"},
               {500, false, "HTTP 500"}};
  for (const Case& c : cases) {
    MTwitterSearch refusing("http://" + server.host() + "/status/" + std::to_string(c.status),
                            "secret-token");
    EXPECT_TRUE(refusing.GetPage({}, "q", {""}, 2000, 1, "abc").empty());
    EXPECT_EQ(refusing.refused, c.refused) << c.status;
    EXPECT_TRUE(refusing.requestFailed);
    EXPECT_TRUE(refusing.nextPageToken.empty());
    ASSERT_EQ(refusing.wrong.size(), 1u) << c.status;
    EXPECT_NE(refusing.wrong[0].find(c.named), std::string::npos) << refusing.wrong[0];
    EXPECT_NE(refusing.wrong[0].find("No"), std::string::npos) << refusing.wrong[0];  // the service's reason
    EXPECT_EQ(refusing.wrong[0].find("secret-token"), std::string::npos);
  }
}

TEST(TwitterSearch, NotConfiguredSendsNothingAndSaysSoOnce) {
  for (const auto& [url, token] :
       {std::pair<std::string, std::string>{"", "t"}, {"http://127.0.0.1:1/", ""}}) {
    MTwitterSearch search(url, token);
    EXPECT_TRUE(search.GetPage({}, "q", {""}, 300, 1).empty());
    EXPECT_EQ(search.alert.size(), 1u);
    EXPECT_TRUE(search.wrong.empty());
    search.GetPage({}, "q", {""}, 300, 1);
    EXPECT_TRUE(search.alert.empty());
  }
}

TEST(TwitterItemTime, LocalDateTimeText) {
  setenv("TZ", "CST-8", 1);  // China Standard Time, no zone files needed
  tzset();
  TwitterItem item;
  item.CTime = 1709626150;  // 2024-03-05 08:09:10 UTC
  EXPECT_EQ(item.CTimeText(), "2024-03-05 16:09:10");
  setenv("TZ", "UTC", 1);
  tzset();
  EXPECT_EQ(item.CTimeText(), "2024-03-05 08:09:10");
}

}  // namespace

}  // namespace lorvik::twitter
