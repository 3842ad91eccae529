// The real dictionary built from python3-jieba's data, on recorded Chinese news pages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>

#include "char_class_table.h"
#include "fixtures_dir.h"
#include "keyword_extractor.h"
#include "phrase_finder.h"
#include "segmenter.h"
#include "test_support.h"
#include "word_dictionary.h"

namespace lorvik::twe {

namespace {

// The dictionary and class table are costly to load, so one static copy serves the whole suite.
// The finder and extractor are ordinary members, and gtest builds a new fixture object for each
// test, so settings made in one test do not reach the next.
class RealDictionaryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const auto dir = real_dict_dir();
    // release() hands ownership to the raw static pointer, which TearDownTestSuite deletes. A
    // failed load leaves it null, and SetUp checks for that.
    dict_ = WordDictionary::load((dir / "chngbk.dct").string()).release();
    classes_ = new CharClassTable(
        CharClassTable::load((dir / "ccfgbk.dat").string(), (dir / "cwfgbk.dat").string()));
  }
  static void TearDownTestSuite() {
    delete dict_;
    delete classes_;
  }
  void SetUp() override {
    // A failed ASSERT in SetUp keeps the test body from running, so the tests may dereference
    // dict_ unchecked.
    ASSERT_NE(dict_, nullptr) << "the build writes " << real_dict_dir();
    finder_.set_dictionary(dict_);
    finder_.set_char_classes(classes_);
    extractor_.set_dictionary(dict_);
    extractor_.set_char_classes(classes_);
    extractor_.set_phrase_finder(&finder_);
    extractor_.set_merging(true);
    extractor_.set_phrase_discovery(true);
    // Holds back whatever loading the stop words prints. GetCapturedStdout ends the capture, and
    // its text is dropped on purpose.
    testing::internal::CaptureStdout();
    extractor_.load_stop_word_file((real_dict_dir() / "userstop.txt").string());
    testing::internal::GetCapturedStdout();
  }

  // Top keywords (UTF-8) of a recorded page's title and body, or nothing when pages are absent.
  std::vector<std::string> page_keywords(const std::string& page, int count) {
    const std::filesystem::path path = lorvik::test::fixtures_subdir("pages") / (page + ".json");
    std::ifstream in(path);
    if (!in) return {};
    const nlohmann::json json = nlohmann::json::parse(in);
    std::string text;
    // A null title is left out. The newline keeps the title's last characters and the body's first
    // from running together into a word.
    if (json["title"].is_string()) text = json["title"].get<std::string>() + "\n";
    text += json["body"].get<std::string>();
    const std::string gbk = to_gbk(text);
    extractor_.set_max_keywords(count);
    std::vector<std::string> keywords;
    // The extractor works on GBK, so its keywords are converted back to compare with the UTF-8
    // literals of the tests.
    for (const auto& k : extractor_.extract(gbk.data(), gbk.size())) keywords.push_back(to_utf8(k.text));
    return keywords;
  }

  // A part counts wherever it stands inside a keyword, so "短缺" is met by "药品短缺" too. Searching in
  // UTF-8 matters: a match there cannot start in the middle of a character, as it could in GBK
  // bytes.
  static bool any_contains(const std::vector<std::string>& keywords, const std::string& part) {
    for (const std::string& k : keywords) {
      if (k.find(part) != std::string::npos) return true;
    }
    return false;
  }

  static inline WordDictionary* dict_ = nullptr;
  static inline CharClassTable* classes_ = nullptr;
  PhraseFinder finder_;
  KeywordExtractor extractor_;
};

}  // namespace

TEST_F(RealDictionaryTest, SegmentsCommonWords) {
  const std::string text = to_gbk("中华人民共和国成立了，我们在北京工作。");
  std::vector<int32_t> tokens;
  segment(*dict_, text.data(), text.size(), tokens);
  std::vector<std::string> words;
  // A negative token stands for text without a dictionary word. Here the comma and the full stop
  // each give one, hence the two "?" in the expected list.
  for (int32_t t : tokens) words.push_back(t < 0 ? "?" : to_utf8(dict_->word_text(t)));
  EXPECT_EQ(words, (std::vector<std::string>{"中华人民共和国", "成立", "了", "?", "我们", "在", "北京",
                                             "工作", "?"}));
  EXPECT_EQ(dict_->total(), 1088899);
}

TEST_F(RealDictionaryTest, NewsPagesGiveTheirObviousKeywords) {
  LORVIK_REQUIRE_FIXTURES("pages");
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
    const std::vector<std::string> keywords = page_keywords(c.page, 10);
    // page_keywords returns an empty list for a page file that is not there, so this stops with
    // the page's name before the parts are looked up.
    ASSERT_FALSE(keywords.empty()) << c.page;
    std::string shown;
    for (const std::string& k : keywords) shown += k + " ";
    for (const std::string& part : c.expected)
      EXPECT_TRUE(any_contains(keywords, part)) << c.page << ": " << shown;
  }
}

}  // namespace lorvik::twe
