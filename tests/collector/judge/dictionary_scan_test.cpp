#include "judging_fixture.h"
#include "judge/dictionary_scan.h"

#include <random>

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

struct ScoreCase {
  const char* name;
  const char* dictionary;  // UTF-8 lines
  const char* text;
  double expected;
};

class TextScoring : public JudgingTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(TextScoring, CombinesTheWeightsOfTheWordsFound) {
  const ScoreCase& c = GetParam();
  load_dictionary(c.dictionary);
  set_filter("");
  EXPECT_NEAR(score_of(c.text), c.expected, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextScoring,
    ::testing::Values(ScoreCase{"TwoPositiveWords", "美好\t0.5\n优秀\t0.5\n", "美好而优秀", 0.75},
                      ScoreCase{"NegativeThenPositive", "糟糕\t-0.5\n优秀\t0.5\n", "糟糕但优秀", -0.25},
                      ScoreCase{"PositiveThenNegative", "糟糕\t-0.5\n优秀\t0.5\n", "优秀但糟糕", -0.25},
                      ScoreCase{"RepeatedWordCountsEachTime", "优秀\t0.5\n", "优秀优秀", 0.75},
                      ScoreCase{"NoWordsScoreZero", "优秀\t0.5\n", "一般般", 0.0},
                      // Every length from the shortest to the longest word is looked up at each start.
                      ScoreCase{"NestedWords", "优秀\t0.5\n非常优秀\t0.5\n", "非常优秀", 0.75},
                      // Substrings start on characters only: the trail byte of 甲 (BC D7) and the lead byte
                      // of 乙 (D2 D2) spell 滓 (D7 D2), which is not found there.
                      ScoreCase{"NoMatchAcrossCharacters", "滓\t0.5\n", "x甲乙", 0.0},
                      // Shortest word 3 bytes: at a GBK character the scan starts at 4 bytes, so the 3-byte
                      // word 甲x (a character and a letter) is never found, while x甲 at an ASCII start is.
                      ScoreCase{"ShortestLengthRoundedUpAtLeadByte", "x甲\t0.5\n甲x\t-0.5\n", "x甲x", 0.5},
                      ScoreCase{"TextShorterThanEveryWord", "美好\t0.5\n", "a", 0.0}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

using ContentMatch = JudgingTest;

TEST_F(ContentMatch, WithoutMatchWordsAnExaminedTextGivesABlank) {
  load_dictionary("美好\t0.5\n");
  set_filter("");
  std::string result;
  score_of("很好", &result);
  EXPECT_EQ(result, " ");
  score_of("a", &result);  // shorter than the shortest word: nothing examined
  EXPECT_EQ(result, "");
}

TEST_F(ContentMatch, WithMatchWordsTheMatcherDecides) {
  load_dictionary("美好\t0.5\n");
  set_filter("甲 乙#丙");
  std::string result;
  score_of("乙和丙很美好", &result);
  EXPECT_EQ(result, test::gbk("丙\n")) << "the group 丙 matches, the group 甲 乙 does not";
  EXPECT_EQ(skipQQrecord(test::gbk("乙和丙很美好"), task.filterMatcherIndex), result);
  score_of("甲和乙", &result);
  EXPECT_EQ(result, test::gbk("甲\n乙\n")) << "matched words in byte order, each with a line end";
  score_of("只有甲", &result);
  EXPECT_EQ(result, "");
}

TEST_F(ContentMatch, MissingDictionaryExaminesNothing) {
  set_filter("");
  std::string result;
  EXPECT_EQ(score_of("任何文字都没有分数", &result), 0.0);
  EXPECT_EQ(result, "");
  set_filter("分数");
  EXPECT_EQ(score_of("任何文字都没有分数", &result), 0.0);
  EXPECT_EQ(result, test::gbk("分数\n")) << "the matcher still answers";
}

TEST_F(ContentMatch, MatcherIndexWithoutMatcherGivesNothing) {
  EXPECT_EQ(skipQQrecord("text", -1), "");
  EXPECT_EQ(skipQQrecord("text", 999), "");
  EXPECT_EQ(skipQQrecord("text", 1000), "");
}

}  // namespace

namespace {

// The results store keeps how many dictionary words a score came from (0 = unscored).
using ScoreWords = JudgingTest;

TEST_F(ScoreWords, EveryWordThatEntersTheScoreIsCounted) {
  struct Case {
    const char* dictionary;
    const char* text;
    int words;
  };
  for (const Case& c : std::vector<Case>{{"美好\t0.5\n优秀\t0.5\n", "美好而优秀", 2},
                                         {"优秀\t0.5\n", "优秀优秀", 2},
                                         {"优秀\t0.5\n非常优秀\t0.5\n", "非常优秀", 2},
                                         {"优秀\t0.5\n", "一般般", 0},
                                         {"滓\t0.5\n", "x甲乙", 0}}) {
    SCOPED_TRACE(c.text);
    load_dictionary(c.dictionary);
    set_filter("");
    double score = 0.0;
    int words = 5;  // counting adds to what is there
    Count_Judging_Dic_Substr(test::gbk(c.text), 0.0, score, wordDic, attributes, task.keywordListA,
                             task.keywordListC, task.filterList, task.keywordList, task.longestFilterWord,
                             task.filterMatcherIndex, &words);
    EXPECT_EQ(words, 5 + c.words);
  }
}

}  // namespace

}  // namespace lorvik::collector

namespace lorvik::collector {

namespace {

using PositionFilter = JudgingTest;

// Text of random bytes and GBK characters (some from the dictionary's own words, so words are
// found), with ASCII runs, lone lead bytes and a lead byte at the end.
std::string random_text(std::mt19937& random, const std::vector<std::string>& words) {
  std::string text;
  const int parts = static_cast<int>(random() % 40);
  for (int p = 0; p < parts; ++p) {
    switch (random() % 5) {
      case 0:
        text += words[random() % words.size()];
        break;
      case 1:
        text += static_cast<char>(0x20 + random() % 0x5f);
        break;
      case 2:
        text += static_cast<char>(0x81 + random() % 0x7e);
        break;  // a lead byte alone
      default:
        text += static_cast<char>(0xb0 + random() % 0x48);
        text += static_cast<char>(0xa1 + random() % 0x5e);
    }
  }
  return text;
}

// Passing over positions where no word begins, and looking no further than the longest word that
// begins there, changes nothing: the score, the words counted and whether anything was examined
// are those of looking every substring up.
TEST_F(PositionFilter, GivesWhatLookingUpEverySubstringGives) {
  load_dictionary(
      "美好\t0.5\n优秀\t0.6\n糟糕\t-0.5\n不满意\t-0.7\nok好\t0.2\nab\t0.1\n非常优秀\t0.3\n美好生活\t0.4\n"
      "不满\t-0.3\nabc好\t0.2\n");
  ASSERT_EQ(attributes.longestFromStart.size(), 65536u);
  AttributeOfDic unfiltered = attributes;
  unfiltered.longestFromStart.clear();
  const std::vector<std::string> words = {test::gbk("美好"),      test::gbk("优秀"),
                                          test::gbk("糟糕"),      test::gbk("不满意"),
                                          "ok" + test::gbk("好"), "ab",
                                          test::gbk("非常"),      test::gbk("美好生"),
                                          test::gbk("不满"),      "abc"};
  std::mt19937 random(7);
  for (const int filterMaxLength : {0, 12}) {
    for (int round = 0; round < 3000; ++round) {
      const std::string text = random_text(random, words);
      double filteredScore = 0.0, plainScore = 0.0;
      int filteredWords = 0, plainWords = 0;
      const std::string filteredResult =
          Count_Judging_Dic_Substr(text, 0.1, filteredScore, wordDic, attributes, "", "", "##", "",
                                   filterMaxLength, -1, &filteredWords);
      const std::string plainResult = Count_Judging_Dic_Substr(
          text, 0.1, plainScore, wordDic, unfiltered, "", "", "##", "", filterMaxLength, -1, &plainWords);
      ASSERT_EQ(filteredScore, plainScore) << round;
      ASSERT_EQ(filteredWords, plainWords) << round;
      ASSERT_EQ(filteredResult, plainResult) << round;
    }
  }
}

// A dictionary with a one-byte word cannot be filtered by two-byte beginnings; it is scanned in
// full and still finds the word.
TEST_F(PositionFilter, OneByteWordsAreStillFound) {
  load_dictionary("x\t0.5\n美好\t0.5\n");
  set_filter("");
  EXPECT_NEAR(score_of("x"), 0.5, 1e-12);
  EXPECT_NEAR(score_of("ax美好"), 0.75, 1e-12);
}

}  // namespace

}  // namespace lorvik::collector
