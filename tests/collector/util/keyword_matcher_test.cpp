#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/encoding.h"
#include "util/keyword_matcher.h"

namespace lorvik::collector {

namespace {

std::string gbk(const char* utf8) { return platform::utf8_to_gbk(utf8); }

TEST(KeywordMatcher, GroupsAreAndInsideOrAcross) {
  CKeywordMatcher matcher(gbk("#甲 乙#丙#"));
  ASSERT_EQ(matcher.groups().size(), 2u);
  EXPECT_EQ(matcher.groups()[0], (std::set<std::string>{gbk("甲"), gbk("乙")}));
  EXPECT_EQ(matcher.groups()[1], (std::set<std::string>{gbk("丙")}));

  std::vector<CKeywordMatcher::Hit> hits;
  std::set<std::string> words;
  const std::string text = gbk("今天乙和丙");
  EXPECT_TRUE(matcher.match(text, hits, words));
  // Words are searched in byte order of their GBK form; 甲 (BC D7) comes before 乙 (D2 D2), so the
  // first group is abandoned at 甲 and 乙 is never searched.
  EXPECT_EQ(words, (std::set<std::string>{gbk("丙")}));
  // Only the matching group's hits are reported: 丙 at byte 8.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], CKeywordMatcher::Hit(8, 2));

  hits.clear();
  words.clear();
  EXPECT_FALSE(matcher.match(gbk("只有乙"), hits, words));
  EXPECT_TRUE(hits.empty());
}

TEST(KeywordMatcher, HitsOfEveryOccurrenceSortedByPosition) {
  CKeywordMatcher matcher("news today");
  std::vector<CKeywordMatcher::Hit> hits;
  std::set<std::string> words;
  EXPECT_TRUE(matcher.match("today news, news today", hits, words));
  EXPECT_EQ(hits, (std::vector<CKeywordMatcher::Hit>{{0, 5}, {6, 4}, {12, 4}, {17, 5}}));
}

TEST(KeywordMatcher, FiveWordsPerGroup) {
  CKeywordMatcher matcher("a b c d e f");
  ASSERT_EQ(matcher.groups().size(), 1u);
  EXPECT_EQ(matcher.groups()[0], (std::set<std::string>{"a", "b", "c", "d", "e"}));
  std::vector<CKeywordMatcher::Hit> hits;
  std::set<std::string> words;
  EXPECT_TRUE(matcher.match("abcde", hits, words));  // "f" is not needed
}

TEST(KeywordMatcher, EmptyTextNeverMatches) {
  CKeywordMatcher matcher("");
  EXPECT_EQ(matcher.LoadKeywords(""), -1);
  EXPECT_EQ(matcher.LoadKeywords("# #  #"), 0);
  std::vector<CKeywordMatcher::Hit> hits;
  std::set<std::string> words;
  EXPECT_FALSE(matcher.match("anything", hits, words));
  CKeywordMatcher some("x");
  EXPECT_FALSE(some.match("", hits, words));
}

TEST(KeywordMatcher, SuffixWordIsFoundToo) {
  CKeywordMatcher matcher(gbk("中华人民 人民"));
  std::vector<CKeywordMatcher::Hit> hits;
  std::set<std::string> words;
  EXPECT_TRUE(matcher.match(gbk("中华人民共和国"), hits, words));
  EXPECT_EQ(words.size(), 2u);
  EXPECT_EQ(hits, (std::vector<CKeywordMatcher::Hit>{{0, 8}, {4, 4}}));
}

TEST(KeywordMatcher, FailedGroupKeepsWordsFoundBeforeIt) {
  CKeywordMatcher matcher("aa zz");  // set order: "aa" is searched first
  std::vector<CKeywordMatcher::Hit> hits;
  std::set<std::string> words;
  EXPECT_FALSE(matcher.match("xaax", hits, words));
  EXPECT_EQ(words, (std::set<std::string>{"aa"}));
  EXPECT_TRUE(hits.empty());
}

TEST(KeywordMatcher, LongTextsAndWordsAreCut) {
  std::string longWord(150, 'w');
  CKeywordMatcher matcher(longWord);
  ASSERT_EQ(matcher.groups().size(), 1u);
  EXPECT_EQ(matcher.groups()[0].begin()->size(), 99u);

  std::string text(9990, ' ');
  text += "#tail";  // 9995 bytes: kept whole
  EXPECT_EQ(matcher.LoadKeywords(text), 1);
  std::string longer(9995, ' ');
  longer += "#tail";  // 10000 bytes: cut to 9900, "tail" is gone
  EXPECT_EQ(matcher.LoadKeywords(longer), 0);
}

TEST(BackwardOracleMatching, AgreesWithAPlainSearch) {
  std::mt19937 rng(99);
  for (int round = 0; round < 3000; ++round) {
    std::string text(rng() % 60, 'a'), word(1 + rng() % 6, 'a');
    for (char& c : text) c = "ab\xB0"[rng() % 3];
    for (char& c : word) c = "ab\xB0"[rng() % 3];
    std::vector<int> expected;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
      expected.push_back(static_cast<int>(at));
    std::vector<int> got;
    EXPECT_EQ(CKeywordMatcher::BOM(word, text, got), !expected.empty());
    ASSERT_EQ(got, expected) << text << " / " << word;
    std::vector<int> first;
    CKeywordMatcher::BOM(word, text, first, true);
    EXPECT_EQ(first.size(), expected.empty() ? 0u : 1u);
  }
}

}  // namespace

}  // namespace lorvik::collector
