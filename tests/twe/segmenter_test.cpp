// The segmenter's fast paths (the root table, the word index read once per token, the cell
// tables in huge pages or not) against a plain walk of the double array one cell at a time from
// the root, on the tiny and the real dictionary: hand-picked edge texts, random bytes, random
// dictionary characters and the recorded news pages.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures_dir.h"
#include "gbk_text.h"
#include "segmenter.h"
#include "test_support.h"
#include "tiny_dictionary_fixture.h"
#include "word_dictionary.h"

namespace lorvik::twe {

namespace {

bool is_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(int c) { return c >= '0' && c <= '9'; }

// One step of the double array: the cell that code leads to from state (base), or -1.
int64_t reference_step(const WordDictionary& dict, int64_t state, int64_t base, int code) {
  const int32_t offset = dict.char_map()[code];
  const int64_t t = base + offset;
  if (offset == -1 || t < 0 || t > dict.last_cell()) return -1;
  return dict.walk_cells()[t].check == state ? t : -1;
}

// Forward longest match written the plain way: from each token start, walk cell by cell from
// the root and remember the longest word; without a word the first character is the token
// (letter and digit runs as one, a blank as none).
std::vector<int32_t> reference_segment(const WordDictionary& dict, const std::string& text) {
  std::vector<int32_t> tokens;
  const size_t length = text.size();
  size_t pos = 0;
  while (pos < length) {
    int64_t state = kRootState;
    int64_t base = 0;
    size_t at = pos;
    size_t bestEnd = 0;
    int32_t bestWord = kNoWord;
    bool anyCell = false;
    while (at < length) {
      const GbkChar ch = read_gbk_char(text.data(), length, at);
      const int64_t t = reference_step(dict, state, base, ch.code);
      if (t < 0) break;
      anyCell = true;
      at += static_cast<size_t>(ch.length);
      const int32_t cellBase = dict.walk_cells()[t].base;
      state = t;
      base = cellBase < 0 ? -static_cast<int64_t>(cellBase) : cellBase;
      if (cellBase < 0) {
        bestEnd = at;
        bestWord = dict.cell_words()[t];
        if (base == t) break;  // a leaf
      }
    }
    const GbkChar first = read_gbk_char(text.data(), length, pos);
    if (bestEnd > 0) {
      tokens.push_back(bestWord);
      pos = bestEnd;
    } else if (anyCell) {
      tokens.push_back(kNoWord);  // the start of words only: the character alone
      pos += static_cast<size_t>(first.length);
    } else {
      size_t next = pos + static_cast<size_t>(first.length);
      if (first.length == 1 && is_letter(first.code)) {
        while (next < length && is_letter(static_cast<unsigned char>(text[next]))) ++next;
      } else if (first.length == 1 && is_digit(first.code)) {
        while (next < length && is_digit(static_cast<unsigned char>(text[next]))) ++next;
      }
      if (!(first.length == 1 && first.code == ' ')) tokens.push_back(kNoWord);
      pos = next;
    }
  }
  return tokens;
}

// Shows a text as hex bytes in failure messages.
std::string hex(const std::string& text) {
  std::ostringstream out;
  for (unsigned char c : text) out << std::hex << static_cast<int>(c) << ' ';
  return out.str();
}

void expect_reference_tokens(const WordDictionary& dict, const std::vector<std::string>& texts) {
  std::vector<int32_t> tokens;
  for (const std::string& text : texts) {
    const std::vector<int32_t> expected = reference_segment(dict, text);
    EXPECT_EQ(segment(dict, text.data(), text.size(), tokens), expected.size()) << hex(text);
    EXPECT_EQ(tokens, expected) << hex(text);
  }
}

// Texts that end or break walks in every way the scanner distinguishes.
std::vector<std::string> edge_texts() {
  std::vector<std::string> texts = {
      "",
      " ",
      "abc 123 x9y",
      "Hello, world 2024!",
      std::string("\x80"),
      std::string("\xFF"),
      std::string("\x81"),                 // a lone lead byte is the whole text
      std::string("\xD6\x00\xB9\xFA", 4),  // a lead byte before NUL is a character of its own
      std::string("\x00\x00", 2),
      "\t\r\n",
  };
  const char* utf8[] = {
      "中华人民共和国",
      "中华人民共和",  // the longest prefix is no word: back to the longest word on the way
      "中华人民共",
      "新能源汽车EV市场2024年第三季度",
      "中国  北京\n上海",
      "，。！？、；：“”",
      "甲乙丁甲乙丙",
      "中国人民",
      "中",
      "研究生命起源",
      "结婚的和尚未结婚的",
  };
  for (const char* text : utf8) texts.push_back(to_gbk(text));
  const std::string china = to_gbk("中国");
  const std::string people = to_gbk("人民");
  texts.push_back(china + "\x80" + people);
  texts.push_back(china + "\xFF" + people);
  texts.push_back(china + people + "\xB9");  // a lone lead byte at the end
  texts.push_back(china + "abc" + people + "123");
  texts.push_back(china + "\xAA\xA1\xFE\xFE\x81\x40" + people);  // codes no dictionary word holds
  return texts;
}

// Random texts: any bytes, or characters and ASCII drawn from a list.
std::vector<std::string> random_texts(const std::vector<std::string>& pieces, uint32_t seed, size_t count) {
  std::mt19937 random(seed);
  std::vector<std::string> texts;
  for (size_t i = 0; i < count; ++i) {
    std::string text;
    const size_t parts = random() % 40;
    for (size_t p = 0; p < parts; ++p) {
      if (pieces.empty() || random() % 4 == 0) {
        text.push_back(static_cast<char>(random() % 256));
      } else {
        text += pieces[random() % pieces.size()];
      }
    }
    texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> tiny_pieces() {
  std::vector<std::string> pieces = {" ", "a", "7", "\n", to_gbk("乙"), to_gbk("丙"), to_gbk("丁")};
  for (const TinyWord& word : tiny_words()) {
    const std::string gbk = to_gbk(word.text);
    for (size_t pos = 0; pos < gbk.size(); pos += 2) pieces.push_back(gbk.substr(pos, 2));
    pieces.push_back(gbk);
  }
  return pieces;
}

std::vector<std::string> news_pieces() {
  std::vector<std::string> pieces = {" ", "EV", "2024", "\n", "\x80"};
  const std::string prose = to_gbk(
      "中华人民共和国国务院新闻办公室今天举行发布会，介绍经济运行情况。新能源汽车销量同比增长，"
      "研究生命起源的科学家表示，结婚的和尚未结婚的都应当参加。");
  for (size_t pos = 0; pos + 1 < prose.size(); pos += 2) pieces.push_back(prose.substr(pos, 2));
  return pieces;
}

// Texts from the dictionary's own words that stop walks part-way: each word of three or more
// characters without its last character, alone (the walk runs into the end of the text) and
// before a comma and a word (it runs into a character that continues nothing). Words whose
// shorter beginnings are no words come first: there the token falls back to one character.
struct CutWordTexts {
  std::vector<std::string> withoutWord;  // no beginning of the word is a word
  std::vector<std::string> withWord;
};
CutWordTexts cut_word_texts(const WordDictionary& dict, size_t count) {
  std::vector<std::string> withoutWord;
  std::vector<std::string> withWord;
  const std::string tail = to_gbk("，中国");
  for (int32_t w = 0; w < dict.word_count(); ++w) {
    const char* text = dict.word_text(w);
    if (!text) continue;
    const std::string word = text;
    std::vector<size_t> ends;
    for (size_t pos = 0; pos < word.size();) {
      const GbkChar ch = read_gbk_char(word.data(), word.size(), pos);
      pos += static_cast<size_t>(ch.length);
      ends.push_back(pos);
    }
    if (ends.size() < 3) continue;
    const std::string cut = word.substr(0, ends[ends.size() - 2]);
    bool prefixIsWord = false;
    for (size_t k = 0; k + 1 < ends.size(); ++k) prefixIsWord |= dict.is_word(word.data(), ends[k]);
    std::vector<std::string>& into = prefixIsWord ? withWord : withoutWord;
    if (into.size() < count) {
      into.push_back(cut);
      into.push_back(cut + tail);
      into.push_back(cut + "a1");
    }
  }
  return {withoutWord, withWord};
}

}  // namespace

TEST_F(TinyDictionaryTest, SegmentationMatchesAPlainWalkOfTheCells) {
  expect_reference_tokens(*dict_, edge_texts());
  expect_reference_tokens(*dict_, random_texts(tiny_pieces(), 1, 3000));
  expect_reference_tokens(*dict_, random_texts({}, 2, 500));
}

TEST_F(TinyDictionaryTest, RootStepOfEveryCodeIsTheFirstCellOfAWalk) {
  for (int code = 0; code < static_cast<int>(kCharCodes); ++code) {
    const int64_t t = reference_step(*dict_, kRootState, 0, code);
    const RootStep step = dict_->root_steps()[code];
    ASSERT_EQ(step.state, t) << code;
    if (t >= 0) {
      EXPECT_EQ(step.base, dict_->walk_cells()[t].base) << code;
    }
  }
}

class RealDictionarySegmentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string path = (real_dict_dir() / "chngbk.dct").string();
    huge_ = WordDictionary::load(path, HugePages::kTry).release();
    ordinary_ = WordDictionary::load(path, HugePages::kNever).release();
  }
  static void TearDownTestSuite() {
    delete huge_;
    delete ordinary_;
    huge_ = ordinary_ = nullptr;
  }
  void SetUp() override {
    ASSERT_NE(huge_, nullptr) << "the build writes " << real_dict_dir();
    ASSERT_NE(ordinary_, nullptr);
  }

  static inline WordDictionary* huge_ = nullptr;
  static inline WordDictionary* ordinary_ = nullptr;
};

TEST_F(RealDictionarySegmentTest, SegmentationMatchesAPlainWalkOfTheCells) {
  for (const WordDictionary* dict : {huge_, ordinary_}) {
    expect_reference_tokens(*dict, edge_texts());
    const CutWordTexts cut = cut_word_texts(*dict, 600);
    EXPECT_GE(cut.withoutWord.size(), 60u);
    EXPECT_GE(cut.withWord.size(), 600u);
    expect_reference_tokens(*dict, cut.withoutWord);
    expect_reference_tokens(*dict, cut.withWord);
    expect_reference_tokens(*dict, random_texts(news_pieces(), 3, 3000));
    expect_reference_tokens(*dict, random_texts({}, 4, 500));
  }
}

TEST_F(RealDictionarySegmentTest, RootStepOfEveryCodeIsTheFirstCellOfAWalk) {
  size_t starts = 0;
  for (int code = 0; code < static_cast<int>(kCharCodes); ++code) {
    const int64_t t = reference_step(*huge_, kRootState, 0, code);
    const RootStep step = huge_->root_steps()[code];
    ASSERT_EQ(step.state, t) << code;
    if (t >= 0) {
      EXPECT_EQ(step.base, huge_->walk_cells()[t].base) << code;
      ++starts;
    }
  }
  EXPECT_GT(starts, 5000u);  // thousands of characters start a word
}

// Where the system grants no huge pages, the dictionary is the same in ordinary pages.
TEST_F(RealDictionarySegmentTest, HugeAndOrdinaryPagesHoldTheSameDictionary) {
  ASSERT_EQ(huge_->word_count(), ordinary_->word_count());
  ASSERT_EQ(huge_->last_cell(), ordinary_->last_cell());
  const auto cells = static_cast<size_t>(huge_->last_cell() + 1);
  EXPECT_TRUE(std::equal(huge_->cell_words(), huge_->cell_words() + cells, ordinary_->cell_words()));
  for (size_t i = 0; i < cells; ++i) {
    ASSERT_EQ(huge_->walk_cells()[i].base, ordinary_->walk_cells()[i].base) << i;
    ASSERT_EQ(huge_->walk_cells()[i].check, ordinary_->walk_cells()[i].check) << i;
  }
  for (int32_t w = 0; w < huge_->word_count(); ++w) {
    ASSERT_EQ(huge_->word_length(w), ordinary_->word_length(w)) << w;
    ASSERT_EQ(std::string(huge_->word_text(w)), std::string(ordinary_->word_text(w))) << w;
    ASSERT_EQ(huge_->df(w), ordinary_->df(w)) << w;
    ASSERT_EQ(huge_->excluded(w), ordinary_->excluded(w)) << w;
  }
}

TEST_F(RealDictionarySegmentTest, NewsPagesSegmentAsThePlainWalkDoes) {
  LORVIK_REQUIRE_FIXTURES("pages");
  std::vector<std::string> texts;
  for (const auto& entry : std::filesystem::directory_iterator(lorvik::test::fixtures_subdir("pages"))) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json page = nlohmann::json::parse(in, nullptr, false);
    if (page.is_object() && page["body"].is_string())
      texts.push_back(to_gbk(page["body"].get<std::string>()));
  }
  ASSERT_FALSE(texts.empty());
  expect_reference_tokens(*huge_, texts);
}

}  // namespace lorvik::twe
