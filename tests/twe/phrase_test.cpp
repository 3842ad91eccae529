// The phrase finder over the tiny dictionary, and phrases among the keywords.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "keyword_extractor.h"
#include "phrase_finder.h"
#include "tiny_dictionary_fixture.h"

namespace lorvik::twe {

namespace {
// "L1 P R1，L2 P R2，L3 P R3，": three distinct left neighbours and three distinct followers.
std::string branching(const std::string& phrase, const std::string& left, const std::string& right) {
  std::string text;
  for (size_t i = 0; i < 3; ++i) {
    text += left.substr(3 * i, 3) + phrase + right.substr(3 * i, 3) + "，";
  }
  return text;
}

std::vector<std::string> phrase_texts(const std::vector<PhraseCandidate>& phrases) {
  std::vector<std::string> texts;
  for (const auto& p : phrases) texts.push_back(to_utf8(p.text));
  return texts;
}

bool has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}
}  // namespace

class PhraseTest : public TinyDictionaryTest {
 protected:
  void SetUp() override {
    finder_.set_dictionary(dict_);
    finder_.set_char_classes(classes_);
  }
  std::vector<std::string> find(const std::string& utf8) {
    const std::string gbk = to_gbk(utf8);
    return phrase_texts(finder_.find_phrases(gbk.data(), gbk.size(), true));
  }
  PhraseFinder finder_;
};

TEST_F(PhraseTest, NeedsThreeDistinctNeighboursOnEachSide) {
  EXPECT_TRUE(has(find(branching("星辰", "甲丁戊", "己庚辛")), "星辰"));
  // Only two distinct left neighbours, or two distinct followers: no phrase.
  EXPECT_FALSE(has(find(branching("星辰", "丁丁戊", "己庚辛")), "星辰"));
  EXPECT_FALSE(has(find(branching("星辰", "甲丁戊", "己庚庚")), "星辰"));
}

TEST_F(PhraseTest, DictionaryWordIsNoPhraseButALongerOneStartingWithItIs) {
  EXPECT_FALSE(has(find(branching("北京", "甲丁戊", "己庚辛")), "北京"));
  EXPECT_TRUE(has(find(branching("北京东", "甲丁戊", "己庚辛")), "北京东"));
}

TEST_F(PhraseTest, CharacterClassesAndFragmentsKeepSequencesOut) {
  EXPECT_FALSE(has(find(branching("的星", "甲丁戊", "己庚辛")), "的星"));      // cannot begin
  EXPECT_FALSE(has(find(branching("星的", "甲丁戊", "己庚辛")), "星的"));      // cannot end
  EXPECT_FALSE(has(find(branching("他们星", "甲丁戊", "己庚辛")), "他们星"));  // forbidden fragment
  EXPECT_FALSE(has(find(branching("星７", "甲丁戊", "己庚辛")), "星７"));      // non-phrase character
}

TEST_F(PhraseTest, ScoresAreTheSmallerEntropyBestFirst) {
  const std::string gbk =
      to_gbk(branching("星辰", "甲丁戊", "己庚辛") + branching("月光", "子丑寅", "卯卯辰") +
             branching("月光", "巳午未", "申酉戌"));
  const auto phrases = finder_.find_phrases(gbk.data(), gbk.size(), true);
  ASSERT_GE(phrases.size(), 2u);
  for (size_t i = 1; i < phrases.size(); ++i) EXPECT_GE(phrases[i - 1].score, phrases[i].score);
  for (const auto& p : phrases) {
    EXPECT_DOUBLE_EQ(p.score, std::min(count_entropy(p.leftCounts), count_entropy(p.childCounts)));
  }
  EXPECT_DOUBLE_EQ(count_entropy({}), 0.0);
  EXPECT_NEAR(count_entropy({1, 1, 1}), std::log(3.0), 1e-15);
}

TEST_F(PhraseTest, RepeatedCallsGiveIdenticalResults) {
  const std::string a =
      to_gbk(branching("星辰", "甲丁戊", "己庚辛") + branching("北京东", "子丑寅", "卯辰巳"));
  const std::string b = to_gbk(branching("月光", "午未申", "酉戌亥"));
  const auto first = phrase_texts(finder_.find_phrases(a.data(), a.size(), true));
  const auto other = phrase_texts(finder_.find_phrases(b.data(), b.size(), true));
  const auto again = phrase_texts(finder_.find_phrases(a.data(), a.size(), true));
  EXPECT_EQ(first, again);
  EXPECT_FALSE(has(again, "月光"));
  EXPECT_TRUE(has(other, "月光"));
}

TEST_F(PhraseTest, SettingsOutOfRangeAreIgnored) {
  finder_.set_max_extension(0);
  finder_.set_max_extension(64);
  EXPECT_EQ(finder_.max_extension(), 10);
  finder_.set_max_extension(63);
  EXPECT_EQ(finder_.max_extension(), 63);
  finder_.set_min_branching(0);
  EXPECT_EQ(finder_.min_branching(), 3);
}

TEST_F(PhraseTest, AtMostFivePhrasesJoinTheKeywords) {
  const char* phrases[] = {"星辰", "月光", "云海", "松柏", "溪流", "峰峦", "晨曦"};
  const char* lefts[] = {"甲丁戊", "子丑寅", "卯辰巳", "午未申", "酉戌亥", "赤橙黄", "绿青蓝"};
  const char* rights[] = {"己庚辛", "壬癸乾", "坤震巽", "坎离艮", "兑金木", "水火土", "紫白黑"};
  std::string text;
  for (int i = 0; i < 7; ++i) text += branching(phrases[i], lefts[i], rights[i]);
  const std::string gbk = to_gbk(text);
  ASSERT_GE(finder_.find_phrases(gbk.data(), gbk.size(), true).size(), 7u);

  KeywordExtractor extractor;
  extractor.set_dictionary(dict_);
  extractor.set_phrase_finder(&finder_);
  extractor.set_phrase_discovery(true);
  extractor.set_merging(true);
  extractor.set_max_keywords(20);
  const auto keywords = extractor.extract(gbk.data(), gbk.size());
  EXPECT_EQ(keywords.size(), 5u);
  for (const auto& k : keywords) {
    EXPECT_TRUE(std::find(std::begin(phrases), std::end(phrases), to_utf8(k.text)) != std::end(phrases));
    EXPECT_EQ(k.occurrences, 3);
  }
}

}  // namespace lorvik::twe
