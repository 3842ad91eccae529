// Keyword weighting, ordering, merging and extraction over the tiny dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>

#include "keyword_extractor.h"
#include "phrase_finder.h"
#include "tiny_dictionary_fixture.h"

namespace lorvik::twe {

namespace {
std::vector<std::string> texts(const std::vector<KeywordCandidate>& keywords) {
  std::vector<std::string> texts;
  for (const KeywordCandidate& k : keywords) texts.push_back(to_utf8(k.text));
  return texts;
}
}  // namespace

TEST(keyword_weight, MatchesAHandComputedCase) {
  // T = 1088899, df = 999: Q = 1088900 / 1000 = 1088 (integer division), tf = 2, n = 3, p = 0:
  // 0.8 ln(1089) ln(3) + 0.2 ln(3 + 1 + 1 - 0) = 6.467977461603686
  EXPECT_NEAR(keyword_weight(1088899, 999, 2, 3, 0), 6.467977461603686, 1e-12);
  // No tokens: n' = 1, so the position part is 0.2 ln(2).
  EXPECT_NEAR(keyword_weight(1088899, 0, 1, 0, 0),
              0.8 * std::log(1088901.0) * std::log(2.0) + 0.2 * std::log(2.0), 1e-12);
  // A damaged df of -1 must not divide by zero.
  EXPECT_TRUE(std::isfinite(keyword_weight(1088899, -1, 1, 1, 0)));
}

TEST(CandidateOrder, EqualWeightsGoByOccurrences) {
  std::vector<KeywordCandidate> candidates = {
      {"a", 1, 0.5 + 4e-12, false},
      {"b", 3, 0.5, false},  // equal within 1e-11: more occurrences first
      {"c", 9, 0.25, false},
      {"d", 1, 0.25 + 1e-9, false},  // clearly different: weight first
  };
  sort_candidates(candidates);
  std::vector<std::string> order;
  for (const KeywordCandidate& c : candidates) order.push_back(c.text);
  EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "d", "c"}));
}

TEST(Similarity, CountsCharactersOfTheShorterInOrder) {
  struct Case {
    const char* longer;
    const char* shorter;
    bool contained;
  } cases[] = {
      {"中国人", "中国", true},     {"中国", "中国人", false},  // the longer must have at least as many bytes
      {"北京城市", "北城", true},   {"人民中国", "国人", false},  // 国 is found after 人: only one hit of two
      {"甲乙丙丁", "甲乙丙", true}, {"甲乙丙丁", "甲乙戊", false},  // 2 of 3 is below 0.7
  };
  for (const Case& c : cases) {
    EXPECT_EQ(is_contained_in(to_gbk(c.longer), to_gbk(c.shorter), 0.7), c.contained)
        << c.longer << " / " << c.shorter;
  }
}

TEST(Merging, TwoCharacterWordMergesIntoTheContainingLongerWord) {
  std::vector<KeywordCandidate> candidates = {
      {to_gbk("中国"), 7, 3.0, false}, {to_gbk("北京"), 2, 2.0, false}, {to_gbk("中国人"), 1, 1.0, false}};
  merge_near_duplicates(candidates, 0.7);
  ASSERT_EQ(candidates.size(), 3u);
  EXPECT_EQ(to_utf8(candidates[0].text), "中国人");
  EXPECT_EQ(candidates[0].occurrences, 1);
  EXPECT_EQ(candidates[0].weight, 3.0);
  EXPECT_FALSE(candidates[0].merged);
  EXPECT_EQ(to_utf8(candidates[1].text), "北京");
  EXPECT_FALSE(candidates[1].merged);
  EXPECT_EQ(to_utf8(candidates[2].text), "中国");
  EXPECT_TRUE(candidates[2].merged);
}

class ExtractorTest : public TinyDictionaryTest {
 protected:
  void SetUp() override {
    extractor_.set_dictionary(dict_);
    extractor_.set_char_classes(classes_);
    extractor_.set_merging(true);
    testing::internal::CaptureStdout();
    extractor_.load_stop_word_file((dict_dir() / "userstop.txt").string());
    extractor_.load_user_dictionary_file((dict_dir() / "userdict.txt").string());
    testing::internal::GetCapturedStdout();
  }
  std::vector<KeywordCandidate> extract(const std::string& utf8) {
    const std::string gbk = to_gbk(utf8);
    return extractor_.extract(gbk.data(), gbk.size());
  }
  // Weight after normalisation, given the raw weight of the best candidate.
  static double normalised(double raw, double best) { return (raw + 2.0) / (best + 2.0); }

  KeywordExtractor extractor_;
};

TEST_F(ExtractorTest, OneCharacterStopAndFlaggedWordsAreNoKeywordsButCountAsTokens) {
  // Tokens: 人 人 人 因为 事情 北京 上海 -> n = 7; only 北京 (p = 5) and 上海 (p = 6) qualify.
  const auto keywords = extract("人人人因为事情北京上海");
  EXPECT_EQ(extractor_.last_token_count(), 7u);
  ASSERT_EQ(texts(keywords), (std::vector<std::string>{"北京", "上海"}));
  const double beijing = keyword_weight(kTinyTotal, 99, 1, 7, 5);
  const double shanghai = keyword_weight(kTinyTotal, 199, 1, 7, 6);
  EXPECT_EQ(keywords[0].weight, 1.0);  // exactly 1 for the best
  EXPECT_NEAR(keywords[1].weight, normalised(shanghai, beijing), 1e-12);
  EXPECT_EQ(keywords[0].occurrences, 1);
}

TEST_F(ExtractorTest, MergedWordGivesItsPlaceToTheLongerWord) {
  // 中国 x3 ranks above 中国人 x1; the first entry ends with the longer text and its count.
  const auto keywords = extract("中国中国中国中国人");
  ASSERT_EQ(texts(keywords), (std::vector<std::string>{"中国人"}));
  EXPECT_EQ(keywords[0].occurrences, 1);
  EXPECT_EQ(keywords[0].weight, 1.0);
}

TEST_F(ExtractorTest, KeepsAtMostTheMaximumInWeightOrder) {
  const std::string text = "经济发展科技创新市场北京上海经济科技北京北京";
  extractor_.set_max_keywords(10);
  const auto all = extract(text);
  ASSERT_EQ(all.size(), 7u);
  for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].weight, all[i].weight);
  EXPECT_EQ(texts(all).front(), "北京");
  extractor_.set_max_keywords(3);
  const auto three = extract(text);
  ASSERT_EQ(three.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(three[i].text, all[i].text);
    EXPECT_EQ(three[i].weight, all[i].weight);
  }
}

TEST_F(ExtractorTest, UserDictionaryRaisesAWordAfterNormalisation) {
  TempDir dir;
  write_file(dir.path() / "user.txt", to_gbk("上海 0.5\n"));
  extractor_.load_user_dictionary_file((dir.path() / "user.txt").string());
  const auto keywords = extract("北京上海");
  ASSERT_EQ(texts(keywords), (std::vector<std::string>{"上海", "北京"}));
  const double beijing = keyword_weight(kTinyTotal, 99, 1, 2, 0);
  const double shanghai = keyword_weight(kTinyTotal, 199, 1, 2, 1);
  EXPECT_NEAR(keywords[0].weight, normalised(shanghai, beijing) + 0.5, 1e-12);
  EXPECT_EQ(keywords[1].weight, 1.0);
}

TEST_F(ExtractorTest, UserDictionaryCountsWhateverFileWasLoadedLast) {
  const auto plain = extract("北京上海经济发展");
  TempDir dir;
  // First a file with none of the text's words (and of another byte length): weights unchanged.
  write_file(dir.path() / "other.txt", to_gbk("中华人民共和国 1\n"));
  extractor_.load_user_dictionary_file((dir.path() / "other.txt").string());
  const auto unchanged = extract("北京上海经济发展");
  ASSERT_EQ(unchanged.size(), plain.size());
  for (size_t i = 0; i < unchanged.size(); ++i) {
    EXPECT_EQ(unchanged[i].text, plain[i].text);
    EXPECT_EQ(unchanged[i].weight, plain[i].weight);
  }
  // Then one that replaces it with 上海 beside words of other lengths: only 上海 rises.
  write_file(dir.path() / "user.txt", to_gbk("上海 0.5\n上海市 0.25\n"));
  extractor_.load_user_dictionary_file((dir.path() / "user.txt").string());
  const auto boosted = extract("北京上海经济发展");
  ASSERT_EQ(boosted.size(), plain.size());
  for (const KeywordCandidate& k : boosted) {
    const auto before = std::find_if(plain.begin(), plain.end(),
                                     [&k](const KeywordCandidate& p) { return p.text == k.text; });
    ASSERT_NE(before, plain.end());
    EXPECT_EQ(k.weight, before->weight + (to_utf8(k.text) == "上海" ? 0.5 : 0.0)) << to_utf8(k.text);
  }
}

TEST_F(ExtractorTest, EmptyTextOrNoDictionaryGiveNothing) {
  EXPECT_TRUE(extract("").empty());
  EXPECT_TRUE(extractor_.extract(nullptr, 5).empty());
  KeywordExtractor bare;
  EXPECT_TRUE(bare.extract("abc", 3).empty());
}

namespace {
// Throws a failed allocation at one named point of the next extraction, once.
const char* gFailAt = nullptr;
void fail_once(const char* point) {
  if (gFailAt && std::string(point) == gFailAt) {
    gFailAt = nullptr;
    throw std::bad_alloc();
  }
}
}  // namespace

TEST_F(ExtractorTest, ACallAfterAFailedOneGivesTheNormalResult) {
  PhraseFinder finder;
  finder.set_dictionary(dict_);
  finder.set_char_classes(classes_);
  extractor_.set_phrase_finder(&finder);
  extractor_.set_phrase_discovery(true);
  const std::string text = to_gbk("经济发展科技创新市场北京上海经济科技北京北京中国人中国中国");

  KeywordExtractor fresh;
  fresh.set_dictionary(dict_);
  fresh.set_phrase_finder(&finder);
  fresh.set_phrase_discovery(true);
  fresh.set_merging(true);
  testing::internal::CaptureStdout();
  fresh.load_stop_word_file((dict_dir() / "userstop.txt").string());
  fresh.load_user_dictionary_file((dict_dir() / "userdict.txt").string());
  testing::internal::GetCapturedStdout();
  const auto expected = fresh.extract(text.data(), text.size());
  ASSERT_GE(expected.size(), 5u);

  set_extraction_fault_hook(fail_once);
  for (const char* point : {"counted", "word", "phrases"}) {
    gFailAt = point;
    EXPECT_THROW(extractor_.extract(text.data(), text.size()), std::bad_alloc) << point;
    EXPECT_EQ(gFailAt, nullptr) << point << " was never reached";
    const auto again = extractor_.extract(text.data(), text.size());
    ASSERT_EQ(texts(again), texts(expected)) << "after a failure at " << point;
    for (size_t i = 0; i < again.size(); ++i) {
      EXPECT_EQ(again[i].occurrences, expected[i].occurrences) << point << " #" << i;
      EXPECT_EQ(again[i].weight, expected[i].weight) << point << " #" << i;
    }
  }
  set_extraction_fault_hook(nullptr);
}

}  // namespace lorvik::twe
