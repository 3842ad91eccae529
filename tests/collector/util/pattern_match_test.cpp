#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/pattern_match.h"
#include "platform/encoding.h"

namespace lorvik::collector {

namespace {

TEST(RegularExpressionMatch, StoresMatchesWithALineFeedUpToCount) {
  std::vector<std::string> found;
  EXPECT_EQ(RegularExpressionMatch("\\d+", "a1b22c333", 2, found), 2);
  EXPECT_EQ(found, (std::vector<std::string>{"1\n", "22\n"}));
  found.clear();
  EXPECT_EQ(RegularExpressionMatch("\\d+", "a1b22c333", 10, found), 3);
  found.clear();
  EXPECT_EQ(RegularExpressionMatch("\\d+", "none", 10, found), 0);
  EXPECT_TRUE(found.empty());
}

TEST(RegularExpressionMatch, LongMatchesArePassedOver) {
  std::vector<std::string> found;
  const std::string text = std::string(500, 'x') + " " + std::string(499, 'x');
  EXPECT_EQ(RegularExpressionMatch("x+", text, 5, found), 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].size(), 500u);  // 499 bytes and the line feed
}

TEST(RegularExpressionMatch, EmptyMatchesDoNotLoop) {
  std::vector<std::string> found;
  EXPECT_EQ(RegularExpressionMatch("x*", "ab", 10, found), 3);
}

TEST(RegularExpressionMatch, GbkBytesMatchInByteMode) {
  const std::string pattern = "\\d{1,2}" + platform::utf8_to_gbk("小时前");
  std::vector<std::string> found;
  EXPECT_EQ(RegularExpressionMatch(pattern.c_str(), platform::utf8_to_gbk("约 3小时前 发布"), 1, found), 1);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], platform::utf8_to_gbk("3小时前") + "\n");
}

TEST(RegularExpressionMatch, CompileFailureIsReportedAndMatchesNothing) {
  std::vector<std::string> found;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RegularExpressionMatch("(unclosed", "unclosed", 1, found), 0);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(printed.rfind("PCRE compilation failed at offset 9: ", 0), 0u) << printed;
  EXPECT_TRUE(found.empty());
}

TEST(RegularExpressionMatch, TooManyCapturesAreReportedButTheMatchIsKept) {
  std::vector<std::string> found;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(RegularExpressionMatch("(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "abcdefghij", 1, found), 1);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "ovector only has room for 9 captured substrings\n");
  EXPECT_EQ(found, (std::vector<std::string>{"abcdefghij\n"}));
}

}  // namespace

}  // namespace lorvik::collector
