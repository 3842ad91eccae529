#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cookie_export.h"

namespace lorvik::cookieget {

namespace {

constexpr std::int64_t kNow = 1700000000;

TEST(CookieExport, ReadsTheNetscapeFormat) {
  const std::string text =
      "\xEF\xBB\xBF# Netscape HTTP Cookie File\r\n"
      "# This is a generated file!\r\n"
      "\r\n"
      ".weibo.com\tTRUE\t/\tFALSE\t1800000000\tSUB\t_2A25abc\r\n"
      "#HttpOnly_.weibo.com\tTRUE\t/\tTRUE\t0\tSUBP\t0033Wr\r\n"
      "weibo.com\tFALSE\t/\tFALSE\t1800000000\tempty\t\n"
      "s.weibo.com\tFALSE\t/x\tfalse\t1800000000\tSHORT\n";
  std::vector<ExportedCookie> cookies;
  std::string problem;
  ASSERT_TRUE(ReadCookieExport(text, cookies, problem)) << problem;
  ASSERT_EQ(cookies.size(), 4u);
  EXPECT_EQ(cookies[0].domain, ".weibo.com");
  EXPECT_TRUE(cookies[0].includeSubdomains);
  EXPECT_EQ(cookies[0].expires, 1800000000);
  EXPECT_EQ(cookies[0].name, "SUB");
  EXPECT_EQ(cookies[0].value, "_2A25abc");
  EXPECT_TRUE(cookies[1].httpOnly);
  EXPECT_TRUE(cookies[1].secure);
  EXPECT_EQ(cookies[1].expires, 0);
  EXPECT_EQ(cookies[2].value, "");
  EXPECT_EQ(cookies[3].path, "/x");
  EXPECT_EQ(cookies[3].value, "");  // the tab of an empty value left out
}

TEST(CookieExport, MalformedLinesAreNamedWithoutTheirValues) {
  struct Case {
    std::string line, reason;
  } cases[] = {
      {"[{\"name\":\"SUB\",\"value\":\"secretvalue\"}]", "line 2: expected 7 tab-separated fields, found 1"},
      {".weibo.com\tTRUE\t/\tFALSE\t1800000000\tSUB\tsecretvalue\textra", "line 2: expected 7"},
      {".weibo.com\tYES\t/\tFALSE\t1800000000\tSUB\tsecretvalue", "line 2: bad include-subdomains field"},
      {".weibo.com\tTRUE\tnoslash\tFALSE\t1800000000\tSUB\tsecretvalue", "line 2: bad path field"},
      {".weibo.com\tTRUE\t/\tFALSE\tsoon\tSUB\tsecretvalue", "line 2: bad expiry field"},
      {".weibo.com\tTRUE\t/\tFALSE\t18e8\tSUB\tsecretvalue", "line 2: bad expiry field"},
      {"\tTRUE\t/\tFALSE\t1800000000\tSUB\tsecretvalue", "line 2: bad domain field"},
      {".weibo.com\tTRUE\t/\tFALSE\t1800000000\t\tsecretvalue", "line 2: bad cookie name"},
      {".weibo.com\tTRUE\t/\tFALSE\t1800000000\tSUB\tsecret;value", "line 2: cookie value holds"},
      {".weibo.com\tTRUE\t/\tFALSE\t1800000000\tSUB\tsecret\rvalue", "line 2: cookie value holds"},
  };
  for (const Case& c : cases) {
    std::vector<ExportedCookie> cookies;
    std::string problem;
    EXPECT_FALSE(ReadCookieExport("# header\n" + c.line + "\n", cookies, problem)) << c.line;
    EXPECT_EQ(problem.rfind(c.reason, 0), 0u) << problem;
    EXPECT_EQ(problem.find("secret"), std::string::npos) << problem;
  }
}

TEST(CookieExport, HeaderHoldsTheUnexpiredCookiesOfTheSiteDomain) {
  std::vector<ExportedCookie> cookies;
  std::string problem;
  ASSERT_TRUE(
      ReadCookieExport(".weibo.com\tTRUE\t/\tFALSE\t1800000000\tSUB\ta\n"
                       "login.sina.com.cn\tFALSE\t/\tFALSE\t1800000000\tSSO\tb\n"
                       "S.Weibo.COM\tFALSE\t/\tFALSE\t0\tSESSION\tc\n"
                       ".weibo.com\tTRUE\t/\tFALSE\t1600000000\tOLD\td\n"
                       ".weibo.com\tTRUE\t/\tFALSE\t1700000000\tNOW\te\n"
                       "notweibo.com\tFALSE\t/\tFALSE\t1800000000\tLOOKALIKE\tf\n"
                       "weibo.com.evil\tFALSE\t/\tFALSE\t1800000000\tSUFFIX\tg\n",
                       cookies, problem));
  EXPECT_EQ(CookieHeaderFor(cookies, "weibo.com", kNow), "SUB=a; SESSION=c");
  EXPECT_EQ(CookieHeaderFor(cookies, "qq.com", kNow), "");
}

}  // namespace

}  // namespace lorvik::cookieget
