#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "fetch/curl_fetch.h"
#include "fetch/twitter_page.h"
#include "local_servers.h"
#include "program_folder.h"
#include "core/process_state.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

std::string post(const std::string& id, const std::string& text, const std::string& time) {
  return R"({"id":")" + id + R"(","text":")" + text + R"(","author_id":"1","created_at":")" + time + R"("})";
}

std::string answer(const std::vector<std::string>& posts) {
  std::string data;
  for (const std::string& p : posts) data += (data.empty() ? "" : ",") + p;
  return R"({"data":[)" + data + R"(],"includes":{"users":[{"id":"1","name":"朱镕基","username":"zhu"}]}})";
}

// Plays the recent-search endpoint: one canned answer per request, in order; records the
// since_id and Authorization of every request.
class SearchEndpoint {
 public:
  explicit SearchEndpoint(std::vector<std::string> answers)
      : answers(std::move(answers)), server([this](httplib::Server& s) {
          s.Get("/2/tweets/search/recent", [this](const httplib::Request& q, httplib::Response& r) {
            std::lock_guard<std::mutex> lock(mutex);
            sinceIds.push_back(q.has_param("since_id") ? q.get_param_value("since_id") : "(none)");
            queries.push_back(q.get_param_value("query"));
            authorizations.push_back(q.get_header_value("Authorization"));
            const std::size_t i = sinceIds.size() - 1;
            r.set_content(i < this->answers.size() ? this->answers[i] : R"({"meta":{"result_count":0}})",
                          "application/json");
          });
        }) {}
  std::string url() const { return "http://" + server.host() + "/2/tweets/search/recent"; }
  std::vector<std::string> answers;
  std::mutex mutex;
  std::vector<std::string> sinceIds, queries, authorizations;

 private:
  LocalHttpServer server;
};

class TwitterPage : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override { reset_globals(); }
  static void configure(const std::string& url, const std::string& token) {
    processState.cursysconfig.twittersearchurl = url;
    processState.cursysconfig.twitterbearertoken = token;
  }
};

TEST_F(TwitterPage, BuildsTheSyntheticPageAndCarriesTheSinceIdForward) {
  SearchEndpoint endpoint({answer({post("12", "newer 😀", "2024-03-05T08:09:10.000Z"),
                                   post("11", "older", "2024-03-05T08:00:00.000Z")}),
                           R"({"meta":{"result_count":0}})",
                           answer({post("13", "latest", "2024-03-05T09:00:00.000Z")})});
  configure(endpoint.url(), "secret-token");
  std::vector<std::string> proxies(100);
  std::string page = "old";
  testing::internal::CaptureStdout();
  EXPECT_EQ(GetUrlContent_twitter(proxies, 0, "朱镕基", 4, 2000, 10, page), 0);
  const std::string printed = testing::internal::GetCapturedStdout();

  const std::string cycle = "\n<pagerulecycletag>  \n";
  const std::string author = "<authorbegin>" + test::gbk("朱镕基") + "<authorend>";
  EXPECT_EQ(page, cycle + author +
                      "<urlbegin>https://twitter.com/zhu/status/11<urlend><contentbegin>older<contentend>"
                      "<timebegin>2024-03-05 08:00:00<timeend>" +
                      cycle + author +
                      "<urlbegin>https://twitter.com/zhu/status/12<urlend><contentbegin>newer ?<contentend>"
                      "<timebegin>2024-03-05 08:09:10<timeend>" +
                      cycle + author +
                      "<urlbegin>https://twitter.com/zhu/status/13<urlend><contentbegin>latest<contentend>"
                      "<timebegin>2024-03-05 09:00:00<timeend>" +
                      cycle);
  // An empty page keeps the since-id; the newest post of a page gives the next one.
  EXPECT_EQ(endpoint.sinceIds, (std::vector<std::string>{"(none)", "12", "12", "13"}));
  EXPECT_EQ(endpoint.queries[0], "朱镕基");
  EXPECT_EQ(endpoint.authorizations[0], "Bearer secret-token");
  EXPECT_EQ(printed.find("secret-token"), std::string::npos);
}

TEST_F(TwitterPage, NotConfiguredSendsNoRequestAndAlertsOnce) {
  SearchEndpoint endpoint({});
  configure("", "secret-token");
  std::vector<std::string> proxies(100);
  std::string page;
  testing::internal::CaptureStdout();
  GetUrlContent_twitter(proxies, 0, "q", 10, 2000, 10, page);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(page, kTwitterPageStart);
  EXPECT_TRUE(endpoint.sinceIds.empty());
  const std::string alert = "twittersearchurl";
  ASSERT_NE(printed.find(alert), std::string::npos) << printed;
  EXPECT_EQ(printed.find(alert, printed.find(alert) + 1), std::string::npos) << printed;
}

TEST_F(TwitterPage, StopsOnceThePageIsFull) {
  std::vector<std::string> posts;
  const std::string longText(3000, 'w');
  for (int i = 100; i > 0; --i) posts.push_back(post(std::to_string(i), longText, "2024-03-05T08:00:00Z"));
  SearchEndpoint endpoint({answer(posts), answer(posts)});
  configure(endpoint.url(), "t");
  std::vector<std::string> proxies(100);
  std::string page;
  GetUrlContent_twitter(proxies, 0, "q", 10, 2000, 10, page);
  EXPECT_GT(page.size(), kTwitterPageLimit);
  EXPECT_LT(page.size(), kTwitterPageLimit + 3200);  // the item that crossed the limit is the last
  EXPECT_EQ(endpoint.sinceIds.size(), 1u);
}

TEST_F(TwitterPage, ErrorAnswersArePrintedAndLeaveTheBarePage) {
  SearchEndpoint endpoint({"this is not json"});
  configure(endpoint.url(), "secret-token");
  std::vector<std::string> proxies(100);
  std::string page;
  testing::internal::CaptureStdout();
  GetUrlContent_twitter(proxies, 0, "q", 1, 2000, 10, page);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(page, kTwitterPageStart);
  EXPECT_NE(printed.find("JSON"), std::string::npos) << printed;
}

}  // namespace

}  // namespace lorvik::collector
