#include "judging_fixture.h"
#include "judge/dictionary_scan.h"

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
