/*
 * Drives GetUrlContent_twitter against a local HTTP server that plays canned search answers, then
 * checks the marker page it builds, the requests it sent, its tally and its console output. Each
 * test starts from reset globals, builds a server, puts the server's address and a token into the
 * process-wide settings and runs one or more searches. The last test also passes the page on to
 * cut, to show that the markers written by one stage are read correctly by the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "fetch/curl_fetch.h"
#include "fetch/twitter_page.h"
#include "local_servers.h"
#include "program_folder.h"
#include "stage_fixtures.h"
#include "core/process_state.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

// The text goes into the JSON as it stands, so a caller must pass quotes and line breaks already
// escaped for JSON.
std::string post(const std::string& id, const std::string& text, const std::string& time) {
  return R"({"id":")" + id + R"(","text":")" + text + R"(","author_id":"1","created_at":")" + time + R"("})";
}

// An answer with these posts; nextToken, when given, announces a further page.
std::string answer(const std::vector<std::string>& posts, const std::string& nextToken = "") {
  std::string data;
  for (const std::string& p : posts) data += (data.empty() ? "" : ",") + p;
  // With two posts and "p2" the meta part becomes {"result_count":2,"next_token":"p2"}; without a
  // token the key is left out, which marks the last page.
  std::string meta = R"({"result_count":)" + std::to_string(posts.size());
  if (!nextToken.empty()) meta += R"(,"next_token":")" + nextToken + "\"";
  meta += "}";
  return R"({"data":[)" + data +
         R"(],"includes":{"users":[{"id":"1","name":"朱镕基","username":"zhu"}]},"meta":)" + meta + "}";
}

// A canned answer: HTTP status and body.
struct Canned {
  int status = 200;
  std::string body;
};

// Plays the recent-search endpoint: one canned answer per request, in order; records the
// since_id, pagination token and Authorization of every request.
class SearchEndpoint {
 public:
  explicit SearchEndpoint(std::vector<std::string> bodies) {
    for (std::string& body : bodies) answers.push_back(Canned{200, std::move(body)});
  }
  explicit SearchEndpoint(std::vector<Canned> canned) : answers(std::move(canned)) {}
  std::string url() const { return "http://" + server.host() + "/2/tweets/search/recent"; }
  std::vector<Canned> answers;
  std::mutex mutex;
  // One entry per request in each vector, so the same index in all four describes the same
  // request.
  std::vector<std::string> sinceIds, pageTokens, queries, authorizations;

 private:
  // The server is the last member on purpose: it is built after the answers and vectors its
  // handler uses, and destroyed before them.
  LocalHttpServer server{[this](httplib::Server& s) {
    s.Get("/2/tweets/search/recent", [this](const httplib::Request& q, httplib::Response& r) {
      std::lock_guard<std::mutex> lock(mutex);
      // A parameter that was not sent is recorded as "(none)", which keeps it apart from one sent
      // with an empty value.
      sinceIds.push_back(q.has_param("since_id") ? q.get_param_value("since_id") : "(none)");
      pageTokens.push_back(q.has_param("pagination_token") ? q.get_param_value("pagination_token")
                                                           : "(none)");
      queries.push_back(q.get_param_value("query"));
      authorizations.push_back(q.get_header_value("Authorization"));
      // The request was recorded just above, so the first one has index 0. Once the canned answers
      // run out, an empty result without a next token is sent; a surplus request is thus still
      // recorded and the test can count it.
      const std::size_t i = sinceIds.size() - 1;
      const Canned reply = i < answers.size() ? answers[i] : Canned{200, R"({"meta":{"result_count":0}})"};
      r.status = reply.status;
      r.set_content(reply.body, "application/json");
    });
  }};
};

class TwitterPage : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    // With UTC as the local zone, local times equal the Z times in the posts, so the expected page
    // times hold on any machine.
    setenv("TZ", "UTC", 1);
    tzset();
  }
  void TearDown() override { reset_globals(); }
  // Called from the test body, after SetUp has reset the globals, because the address is known
  // only once the local server runs.
  static void configure(const std::string& url, const std::string& token) {
    processState.cursysconfig.twittersearchurl = url;
    processState.cursysconfig.twitterbearertoken = token;
  }
};

// Every request asks for the page after the previous one; the search ends with the last page.
TEST_F(TwitterPage, BuildsTheSyntheticPageWithOneRequestPerPage) {
  SearchEndpoint endpoint(
      std::vector<std::string>{answer({post("12", "newer 😀", "2024-03-05T08:09:10.000Z"),
                                       post("11", "older", "2024-03-05T08:00:00.000Z")},
                                      "p2"),
                               answer({post("13", "latest", "2024-03-05T09:00:00.000Z")}, "p3"), answer({})});
  configure(endpoint.url(), "secret-token");
  std::vector<std::string> proxies(100);
  // Old content shows that the page is replaced, not appended to.
  std::string page = "old";
  FetchTally requests;
  testing::internal::CaptureStdout();
  EXPECT_EQ(GetUrlContent_twitter(proxies, 0, "朱镕基", 10, 2000, 10, page, &requests), 0);
  const std::string printed = testing::internal::GetCapturedStdout();

  // The marker opens the page and follows each item, so three items come with four markers.
  const std::string cycle = "\n<pagerulecycletag>  \n";
  const std::string author = "<authorbegin>" + test::gbk("朱镕基") + "<authorend>";
  // Posts 12 and 11 arrive newest first in one answer and 13 in the next, yet the page lists 11,
  // 12, 13, oldest first. The author's name and the user name in the link come from the user whose
  // id equals the post's author_id.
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
  // One request per page, none repeated; the empty third page ends the search.
  EXPECT_EQ(endpoint.pageTokens, (std::vector<std::string>{"(none)", "p2", "p3"}));
  // Further pages are asked for by pagination token alone; since_id is not sent.
  EXPECT_EQ(endpoint.sinceIds, (std::vector<std::string>{"(none)", "(none)", "(none)"}));
  EXPECT_EQ(requests.succeeded, 3);
  EXPECT_EQ(requests.failed, 0);
  EXPECT_EQ(endpoint.queries[0], "朱镕基");
  EXPECT_EQ(endpoint.authorizations[0], "Bearer secret-token");
  EXPECT_EQ(printed.find("secret-token"), std::string::npos);
}

TEST_F(TwitterPage, NotConfiguredSendsNoRequestAndAlertsOnce) {
  SearchEndpoint endpoint(std::vector<std::string>{});
  configure("", "secret-token");
  std::vector<std::string> proxies(100);
  std::string page;
  testing::internal::CaptureStdout();
  GetUrlContent_twitter(proxies, 0, "q", 10, 2000, 10, page);
  const std::string printed = testing::internal::GetCapturedStdout();
  // The caller gets the bare page start even though no request was made, the same page as after a
  // failed search.
  EXPECT_EQ(page, kTwitterPageStart);
  EXPECT_TRUE(endpoint.sinceIds.empty());
  const std::string alert = "twittersearchurl";
  ASSERT_NE(printed.find(alert), std::string::npos) << printed;
  // The second search starts one past the first hit, so finding nothing proves that the setting is
  // named once.
  EXPECT_EQ(printed.find(alert, printed.find(alert) + 1), std::string::npos) << printed;
}

TEST_F(TwitterPage, StopsOnceThePageIsFull) {
  std::vector<std::string> posts;
  // A hundred posts of 3000 characters make one answer that must pass the limit by itself, since
  // no second request is expected. The 3200 below allow for one such text and its markers.
  const std::string longText(3000, 'w');
  for (int i = 100; i > 0; --i) posts.push_back(post(std::to_string(i), longText, "2024-03-05T08:00:00Z"));
  SearchEndpoint endpoint(std::vector<std::string>{answer(posts, "p2"), answer(posts)});
  configure(endpoint.url(), "t");
  std::vector<std::string> proxies(100);
  std::string page;
  GetUrlContent_twitter(proxies, 0, "q", 10, 2000, 10, page);
  EXPECT_GT(page.size(), kTwitterPageLimit);
  EXPECT_LT(page.size(), kTwitterPageLimit + 3200);  // the item that crossed the limit is the last
  EXPECT_EQ(endpoint.sinceIds.size(), 1u);
}

TEST_F(TwitterPage, ErrorAnswersArePrintedAndLeaveTheBarePage) {
  // The answer has status 200, so it is the parsing that fails here, not the HTTP exchange.
  SearchEndpoint endpoint(std::vector<std::string>{"this is not json"});
  configure(endpoint.url(), "secret-token");
  std::vector<std::string> proxies(100);
  std::string page;
  testing::internal::CaptureStdout();
  GetUrlContent_twitter(proxies, 0, "q", 1, 2000, 10, page);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(page, kTwitterPageStart);
  EXPECT_NE(printed.find("JSON"), std::string::npos) << printed;
}

// A refused token or rate stops the search at once with one message naming the setting; the
// token never shows.
TEST_F(TwitterPage, RefusalStopsTheSearchWithOneMessage) {
  struct Case {
    int status;
    const char* setting;
  } cases[] = {{401, "twitterbearertoken"}, {403, "twitterbearertoken"}, {429, "timeinterval"}};
  for (const Case& c : cases) {
    // The second answer is a valid page: a search that went on after the refusal would fetch it
    // and put its post on the page.
    SearchEndpoint endpoint(std::vector<Canned>{
        {c.status, R"({"title":"Refused","detail":"go away","status":)" + std::to_string(c.status) + "}"},
        {200, answer({post("5", "never asked", "2024-03-05T08:00:00Z")})}});
    configure(endpoint.url(), "secret-token");
    std::vector<std::string> proxies(100);
    std::string page;
    FetchTally requests;
    testing::internal::CaptureStdout();
    GetUrlContent_twitter(proxies, 0, "q", 10, 2000, 10, page, &requests);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(endpoint.queries.size(), 1u) << c.status;
    EXPECT_EQ(page, kTwitterPageStart);
    const std::string status = "HTTP " + std::to_string(c.status);
    ASSERT_NE(printed.find(status), std::string::npos) << printed;
    EXPECT_EQ(printed.find(status, printed.find(status) + 1), std::string::npos) << printed;
    // One line break in the whole output means that the refusal message is the only line printed.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find(c.setting), std::string::npos) << printed;
    EXPECT_EQ(printed.find("secret-token"), std::string::npos);
    EXPECT_EQ(requests.failed, 1);
    EXPECT_EQ(requests.byCause[static_cast<std::size_t>(FetchFailure::Refusal)], 1);
  }
}

// An endpoint that takes the connection and never answers costs at most the search's time, not
// a time-out per page.
TEST_F(TwitterPage, SilentEndpointEndsWithinTheSearchTime) {
  // Declared before the server so that it outlives the handler that refers to it.
  std::atomic<bool> release{false};
  RawServer mute([&release](int, const std::string&) { hold_open(release, 10000); });
  configure("http://" + mute.host() + "/2/tweets/search/recent", "t");
  std::vector<std::string> proxies(100);
  std::string page;
  FetchTally requests;
  const auto start = std::chrono::steady_clock::now();
  testing::internal::CaptureStdout();
  GetUrlContent_twitter(proxies, 0, "q", 10, 800, 10, page, &requests);
  testing::internal::GetCapturedStdout();
  const auto took = std::chrono::steady_clock::now() - start;
  release = true;
  // Ten waits of 800 ms would take 8 seconds and break this limit, while a single wait leaves
  // ample room for a slow machine.
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(page, kTwitterPageStart);
  EXPECT_EQ(requests.succeeded, 0);
  EXPECT_EQ(requests.failed, 1);
}

// A post whose text looks like markers or table cells stays one item with its own fields.
TEST_F(TwitterPage, PostTextCannotForgeItems) {
  // These are raw strings, so \" and \n reach the JSON as escapes and the parser turns them into a
  // real quote and line break. The text then holds a complete false item: an end of content, a
  // cycle marker, and its own author, link, content and time.
  const std::string forged =
      R"(hi</td><td><a href=\"http://evil.example/\">x</a><contentend><timebegin>2001-01-01 00:00:00<timeend>\n)"
      R"(<pagerulecycletag>  \n<authorbegin>fake<authorend><urlbegin>http://evil.example/2<urlend>)"
      R"(<contentbegin>forged & more<contentend><timebegin>2001-01-01 00:00:00<timeend>)";
  SearchEndpoint endpoint(std::vector<std::string>{answer({post("7", forged, "2024-03-05T08:00:00Z")})});
  configure(endpoint.url(), "t");
  std::vector<std::string> proxies(100);
  std::string page;
  testing::internal::CaptureStdout();
  GetUrlContent_twitter(proxies, 0, "q", 10, 2000, 10, page);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed, "");

  auto count = [&page](const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = page.find(part); at != std::string::npos; at = page.find(part, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("<pagerulecycletag>"), 2u);  // the page start and the end of the one item
  for (const char* marker : {"<authorbegin>", "<urlbegin>", "<contentbegin>", "<timebegin>", "<timeend>"})
    EXPECT_EQ(count(marker), 1u) << marker << "\n" << page;
  EXPECT_EQ(count("</td>"), 0u);
  EXPECT_EQ(count("<a href="), 0u);
  // 14 is the length of "<contentbegin>", so begin is the first character of the content.
  const std::size_t begin = page.find("<contentbegin>") + 14;
  const std::string content = page.substr(begin, page.find("<contentend>") - begin);
  // rfind with position 0 can match only at the start, which makes this a prefix check. The table
  // cells and the link survive as escaped text.
  EXPECT_EQ(content.rfind("hi&lt;/td&gt;&lt;td&gt;&lt;a href=&quot;http://evil.example/&quot;&gt;", 0), 0u)
      << content;
  EXPECT_NE(content.find("forged &amp; more"), std::string::npos) << content;
  EXPECT_NE(page.find("<urlbegin>https://twitter.com/zhu/status/7<urlend>"), std::string::npos);

  // Cut with marker rules like the microblog search engine's: one item, its own link and author.
  FixedClock clock;
  MemberEngine engine;
  engine.engineId = 16;
  engine.CHARSET = "gbk";
  engine.TYPEID = 6;
  engine.CYCLETAG = "<pagerulecycletag>";
  engine.rules.resize(kRuleSlots);
  // Each pair goes into the rule slot of the same index, so the order of the rows matters. The
  // content markers fill two slots: the same post text serves two fields.
  const char* markers[][2] = {{"<urlbegin>", "<urlend>"},
                              {"<contentbegin>", "<contentend>"},
                              {"<contentbegin>", "<contentend>"},
                              {"<authorbegin>", "<authorend>"},
                              {"<timebegin>", "<timeend>"}};
  for (std::size_t i = 0; i < std::size(markers); ++i) {
    engine.rules[i].BEGINTAG = markers[i][0];
    engine.rules[i].ENDTAG = markers[i][1];
  }
  OrigalQueryResult task = make_task("q");
  SingleEngineResult& store = task.engineResults[0];
  // These three values describe the stored pages together and must agree: one page, its site index
  // 0, and a count of 1. They stand in for a fetch, so that cut finds a page to work on.
  store.pages.push_back(page);
  store.pageSiteIndex.push_back(0);
  store.pageCount = 1;
  cut(task, engine);
  // A cycle marker accepted from inside the post text would have split the page into a second item
  // here.
  ASSERT_EQ(store.itemCount, 1);
  EXPECT_EQ(store.items[0][FIELD_LINK], "https://twitter.com/zhu/status/7");
  EXPECT_EQ(store.items[0][FIELD_SOURCE], test::gbk("朱镕基"));
}

}  // namespace

}  // namespace lorvik::collector
