// The real dictionary built from python3-jieba's data, on recorded Chinese news pages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

#include "char_class_table.h"
#include "keyword_extractor.h"
#include "phrase_finder.h"
#include "segmenter.h"
#include "twe_test_support.h"
#include "word_dictionary.h"

using twetest::Gbk;

namespace {

class RealDictionaryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto dir = twetest::RealDictDir();
    dict_ = twe::WordDictionary::Load((dir / "chngbk.dct").string()).release();
    classes_ = new twe::CharClassTable(
        twe::CharClassTable::Load((dir / "ccfgbk.dat").string(), (dir / "cwfgbk.dat").string()));
  }
  static void TearDownTestSuite() {
    delete dict_;
    delete classes_;
  }
  void SetUp() override {
    ASSERT_NE(dict_, nullptr) << "the build writes " << twetest::RealDictDir();
    finder_.SetDictionary(dict_);
    finder_.SetCharClasses(classes_);
    extractor_.SetDictionary(dict_);
    extractor_.SetCharClasses(classes_);
    extractor_.SetPhraseFinder(&finder_);
    extractor_.SetMerging(true);
    extractor_.SetPhraseDiscovery(true);
    testing::internal::CaptureStdout();
    extractor_.LoadStopWordFile((twetest::RealDictDir() / "userstop.txt").string());
    testing::internal::GetCapturedStdout();
  }

  // Top keywords (UTF-8) of a recorded page's title and body, or nothing when pages are absent.
  std::vector<std::string> PageKeywords(const std::string& page, int count) {
    const std::filesystem::path path =
        std::filesystem::path(LORVIK_FIXTURES_DIR) / "pages" / (page + ".json");
    std::ifstream in(path);
    if (!in) return {};
    const nlohmann::json json = nlohmann::json::parse(in);
    std::string text;
    if (json["title"].is_string()) text = json["title"].get<std::string>() + "\n";
    text += json["body"].get<std::string>();
    const std::string gbk = Gbk(text);
    extractor_.SetMaxKeywords(count);
    std::vector<std::string> keywords;
    for (const auto& k : extractor_.Extract(gbk.data(), gbk.size()))
      keywords.push_back(twetest::Utf8(k.text));
    return keywords;
  }

  static bool PagesPresent() {
    return std::filesystem::exists(std::filesystem::path(LORVIK_FIXTURES_DIR) / "pages");
  }

  static bool AnyContains(const std::vector<std::string>& keywords, const std::string& part) {
    for (const std::string& k : keywords) {
      if (k.find(part) != std::string::npos) return true;
    }
    return false;
  }

  static inline twe::WordDictionary* dict_ = nullptr;
  static inline twe::CharClassTable* classes_ = nullptr;
  twe::PhraseFinder finder_;
  twe::KeywordExtractor extractor_;
};

}  // namespace

TEST_F(RealDictionaryTest, SegmentsCommonWords) {
  const std::string text = Gbk("中华人民共和国成立了，我们在北京工作。");
  std::vector<int32_t> tokens;
  twe::Segment(*dict_, text.data(), text.size(), tokens);
  std::vector<std::string> words;
  for (int32_t t : tokens) words.push_back(t < 0 ? "?" : twetest::Utf8(dict_->WordText(t)));
  EXPECT_EQ(words, (std::vector<std::string>{"中华人民共和国", "成立", "了", "?", "我们", "在", "北京",
                                             "工作", "?"}));
  EXPECT_EQ(dict_->Total(), 1088899);
}

TEST_F(RealDictionaryTest, NewsPagesGiveTheirObviousKeywords) {
  if (!PagesPresent()) GTEST_SKIP() << "recorded pages not found under " << LORVIK_FIXTURES_DIR;
  struct Case {
    const char* page;
    std::vector<std::string> expected;  // each a part of some keyword among the top ten
  } cases[] = {
      {"070", {"习近平", "航天", "拉美"}},  // greeting letter to a space cooperation forum
      {"013", {"吴宗宪"}},                  // an entertainer attacked in Taipei
      {"073", {"药品", "短缺"}},            // supply of scarce medicines
      {"040", {"厕所"}},                    // toilet renovation in Tibet
      {"067", {"习近平", "试验鉴定"}},      // military test and evaluation rules
  };
  for (const Case& c : cases) {
    const std::vector<std::string> keywords = PageKeywords(c.page, 10);
    ASSERT_FALSE(keywords.empty()) << c.page;
    std::string shown;
    for (const std::string& k : keywords) shown += k + " ";
    for (const std::string& part : c.expected)
      EXPECT_TRUE(AnyContains(keywords, part)) << c.page << ": " << shown;
  }
}
