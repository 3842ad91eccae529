// The phrase finder over the tiny dictionary, and phrases among the keywords.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "keyword_extractor.h"
#include "phrase_finder.h"
#include "tiny_dictionary_fixture.h"

using twetest::Gbk;

namespace {
// "L1 P R1，L2 P R2，L3 P R3，": three distinct left neighbours and three distinct followers.
std::string Branching(const std::string& phrase, const std::string& left, const std::string& right) {
  std::string text;
  for (size_t i = 0; i < 3; ++i) {
    text += left.substr(3 * i, 3) + phrase + right.substr(3 * i, 3) + "，";
  }
  return text;
}

std::vector<std::string> PhraseTexts(const std::vector<twe::PhraseCandidate>& phrases) {
  std::vector<std::string> texts;
  for (const auto& p : phrases) texts.push_back(twetest::Utf8(p.text));
  return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}
}  // namespace

class PhraseTest : public TinyDictionaryTest {
 protected:
  void SetUp() override {
    finder_.SetDictionary(dict_);
    finder_.SetCharClasses(classes_);
  }
  std::vector<std::string> Find(const std::string& utf8) {
    const std::string gbk = Gbk(utf8);
    return PhraseTexts(finder_.FindPhrases(gbk.data(), gbk.size(), true));
  }
  twe::PhraseFinder finder_;
};

TEST_F(PhraseTest, NeedsThreeDistinctNeighboursOnEachSide) {
  EXPECT_TRUE(Has(Find(Branching("星辰", "甲丁戊", "己庚辛")), "星辰"));
  // Only two distinct left neighbours, or two distinct followers: no phrase.
  EXPECT_FALSE(Has(Find(Branching("星辰", "丁丁戊", "己庚辛")), "星辰"));
  EXPECT_FALSE(Has(Find(Branching("星辰", "甲丁戊", "己庚庚")), "星辰"));
}

TEST_F(PhraseTest, DictionaryWordIsNoPhraseButALongerOneStartingWithItIs) {
  EXPECT_FALSE(Has(Find(Branching("北京", "甲丁戊", "己庚辛")), "北京"));
  EXPECT_TRUE(Has(Find(Branching("北京东", "甲丁戊", "己庚辛")), "北京东"));
}

TEST_F(PhraseTest, CharacterClassesAndFragmentsKeepSequencesOut) {
  EXPECT_FALSE(Has(Find(Branching("的星", "甲丁戊", "己庚辛")), "的星"));      // cannot begin
  EXPECT_FALSE(Has(Find(Branching("星的", "甲丁戊", "己庚辛")), "星的"));      // cannot end
  EXPECT_FALSE(Has(Find(Branching("他们星", "甲丁戊", "己庚辛")), "他们星"));  // forbidden fragment
  EXPECT_FALSE(Has(Find(Branching("星７", "甲丁戊", "己庚辛")), "星７"));      // non-phrase character
}

TEST_F(PhraseTest, ScoresAreTheSmallerEntropyBestFirst) {
  const std::string gbk = Gbk(Branching("星辰", "甲丁戊", "己庚辛") + Branching("月光", "子丑寅", "卯卯辰") +
                              Branching("月光", "巳午未", "申酉戌"));
  const auto phrases = finder_.FindPhrases(gbk.data(), gbk.size(), true);
  ASSERT_GE(phrases.size(), 2u);
  for (size_t i = 1; i < phrases.size(); ++i) EXPECT_GE(phrases[i - 1].score, phrases[i].score);
  for (const auto& p : phrases) {
    EXPECT_DOUBLE_EQ(p.score, std::min(twe::CountEntropy(p.leftCounts), twe::CountEntropy(p.childCounts)));
  }
  EXPECT_DOUBLE_EQ(twe::CountEntropy({}), 0.0);
  EXPECT_NEAR(twe::CountEntropy({1, 1, 1}), std::log(3.0), 1e-15);
}

TEST_F(PhraseTest, RepeatedCallsGiveIdenticalResults) {
  const std::string a = Gbk(Branching("星辰", "甲丁戊", "己庚辛") + Branching("北京东", "子丑寅", "卯辰巳"));
  const std::string b = Gbk(Branching("月光", "午未申", "酉戌亥"));
  const auto first = PhraseTexts(finder_.FindPhrases(a.data(), a.size(), true));
  const auto other = PhraseTexts(finder_.FindPhrases(b.data(), b.size(), true));
  const auto again = PhraseTexts(finder_.FindPhrases(a.data(), a.size(), true));
  EXPECT_EQ(first, again);
  EXPECT_FALSE(Has(again, "月光"));
  EXPECT_TRUE(Has(other, "月光"));
}

TEST_F(PhraseTest, SettingsOutOfRangeAreIgnored) {
  finder_.SetMaxExtension(0);
  finder_.SetMaxExtension(64);
  EXPECT_EQ(finder_.MaxExtension(), 10);
  finder_.SetMaxExtension(63);
  EXPECT_EQ(finder_.MaxExtension(), 63);
  finder_.SetMinBranching(0);
  EXPECT_EQ(finder_.MinBranching(), 3);
}

TEST_F(PhraseTest, AtMostFivePhrasesJoinTheKeywords) {
  const char* phrases[] = {"星辰", "月光", "云海", "松柏", "溪流", "峰峦", "晨曦"};
  const char* lefts[] = {"甲丁戊", "子丑寅", "卯辰巳", "午未申", "酉戌亥", "赤橙黄", "绿青蓝"};
  const char* rights[] = {"己庚辛", "壬癸乾", "坤震巽", "坎离艮", "兑金木", "水火土", "紫白黑"};
  std::string text;
  for (int i = 0; i < 7; ++i) text += Branching(phrases[i], lefts[i], rights[i]);
  const std::string gbk = Gbk(text);
  ASSERT_GE(finder_.FindPhrases(gbk.data(), gbk.size(), true).size(), 7u);

  twe::KeywordExtractor extractor;
  extractor.SetDictionary(dict_);
  extractor.SetPhraseFinder(&finder_);
  extractor.SetPhraseDiscovery(true);
  extractor.SetMerging(true);
  extractor.SetMaxKeywords(20);
  const auto keywords = extractor.Extract(gbk.data(), gbk.size());
  EXPECT_EQ(keywords.size(), 5u);
  for (const auto& k : keywords) {
    EXPECT_TRUE(std::find(std::begin(phrases), std::end(phrases), twetest::Utf8(k.text)) !=
                std::end(phrases));
    EXPECT_EQ(k.occurrences, 3);
  }
}
