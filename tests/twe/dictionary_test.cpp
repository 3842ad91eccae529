// The dictionary files as the builder writes them and as the library reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <set>

#include "keyword_extractor.h"
#include "segmenter.h"
#include "tiny_dictionary_fixture.h"
#include "user_files.h"

namespace lorvik::twe {

TEST_F(TinyDictionaryTest, KeepsDocumentFrequenciesTotalAndFlags) {
  EXPECT_EQ(dict_->total(), kTinyTotal);
  EXPECT_EQ(dict_->word_count(), static_cast<int32_t>(tiny_words().size()));
  for (const TinyWord& w : tiny_words()) {
    const int32_t index = index_of(w.text);
    ASSERT_GE(index, 0) << w.text;
    EXPECT_EQ(dict_->df(index), w.df > 0 ? w.df : 7) << w.text;
    // Conjunctions are flagged as never a keyword; nouns and verbs are not.
    EXPECT_EQ(dict_->excluded(index), std::string(w.pos) == "c") << w.text;
  }
  EXPECT_EQ(dict_->word_text(-1), nullptr);
  EXPECT_EQ(dict_->word_text(dict_->word_count()), nullptr);
  EXPECT_EQ(dict_->df(dict_->word_count()), 0);
  EXPECT_TRUE(dict_->excluded(-1));
}

TEST_F(TinyDictionaryTest, IsWordNeedsTheWholeTextToEndAWord) {
  struct Case {
    const char* text;
    bool word;
  } cases[] = {{"中国", true},   {"中国人", true},    {"中", false}, {"甲乙", false},
               {"甲乙丙", true}, {"甲乙丙丁", false}, {"", false},   {"abc", false}};
  for (const Case& c : cases) {
    const std::string gbk = to_gbk(c.text);
    EXPECT_EQ(dict_->is_word(gbk.data(), gbk.size()), c.word) << c.text;
  }
}

TEST_F(TinyDictionaryTest, SegmentsByForwardLongestMatch) {
  const int32_t X = index_of("甲");
  const int32_t U = kNoWord;
  struct Case {
    const char* text;
    std::vector<int32_t> tokens;
  } cases[] = {
      {"     ", {}},
      {"abc123", {U, U}},
      {"甲乙丁", {X, U, U}},  // X and XYZ are words, XY is not: X, then restart at Y
      {"甲乙丙", {index_of("甲乙丙")}},
      {"中国人民", {index_of("中国人"), U}},
      {"中国 北京", {index_of("中国"), index_of("北京")}},
      {"北京\n上海", {index_of("北京"), U, index_of("上海")}},
      {"中", {U}},
  };
  std::vector<int32_t> tokens;
  for (const Case& c : cases) {
    const std::string gbk = to_gbk(c.text);
    EXPECT_EQ(segment(*dict_, gbk.data(), gbk.size(), tokens), c.tokens.size()) << c.text;
    EXPECT_EQ(tokens, c.tokens) << c.text;
  }
}

TEST_F(TinyDictionaryTest, EveryTruncationOfTheFileIsAReadError) {
  const std::string whole = read_file(dict_dir() / "chngbk.dct");
  // Every cut outside the 256 KiB character map, and cuts spread over the map with its edges.
  const size_t mapStart = 4 + 12 * static_cast<size_t>(dict_->last_cell() + 1) + 12;
  const size_t mapEnd = mapStart + 4 * 65536;
  std::vector<size_t> cuts;
  for (size_t cut = 0; cut < whole.size(); ++cut) {
    if (cut > mapStart + 1 && cut + 1 < mapEnd && (cut - mapStart) % 4093 != 0) continue;
    cuts.push_back(cut);
  }
  ASSERT_GT(cuts.size(), 200u);
  for (size_t cut : cuts) {
    std::string bytes = whole.substr(0, cut);
    std::FILE* stream = fmemopen(bytes.data(), bytes.size() + (bytes.empty() ? 1 : 0), "rb");
    ASSERT_NE(stream, nullptr);
    if (bytes.empty()) std::fgetc(stream);  // an empty memory stream: read past its one byte
    testing::internal::CaptureStderr();
    auto loaded = WordDictionary::load_from_stream(stream, "cut.dct");
    const std::string message = testing::internal::GetCapturedStderr();
    std::fclose(stream);
    EXPECT_EQ(loaded, nullptr) << "cut at " << cut;
    EXPECT_EQ(message, "Dictionary read error: cut.dct\n") << "cut at " << cut;
  }
  std::string bytes = whole;
  std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
  EXPECT_NE(WordDictionary::load_from_stream(stream, "whole.dct"), nullptr);
  std::fclose(stream);
}

TEST_F(TinyDictionaryTest, WordsAreNumberedMostFrequentFirstWithTheirOwnTexts) {
  std::set<std::string> texts;
  for (int32_t word = 0; word < dict_->word_count(); ++word) {
    if (word > 0) {
      EXPECT_GE(dict_->df(word - 1), dict_->df(word)) << word;
    }
    const char* text = dict_->word_text(word);
    ASSERT_NE(text, nullptr) << word;
    EXPECT_EQ(dict_->word_length(word), std::strlen(text)) << word;
    EXPECT_TRUE(dict_->is_word(text, std::strlen(text))) << to_utf8(text);
    texts.insert(text);
  }
  EXPECT_EQ(texts.size(), tiny_words().size());
  // The walk's word numbers follow: a segmented word is the word with that text.
  std::vector<int32_t> tokens;
  const std::string gbk = to_gbk("经济中国人城市");
  segment(*dict_, gbk.data(), gbk.size(), tokens);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[0], index_of("经济"));
  EXPECT_EQ(tokens[0], 0);  // the highest document frequency
  EXPECT_EQ(tokens[1], index_of("中国人"));
  EXPECT_EQ(tokens[2], index_of("城市"));
}

TEST_F(TinyDictionaryTest, DocumentTotalIsRangeCheckedAtLoad) {
  const std::string whole = read_file(dict_dir() / "chngbk.dct");
  // The total follows the cells, three 32-bit fields, the character map, the word count, an
  // unused 64-bit field and an unused 32-bit field per word.
  const size_t words = static_cast<size_t>(dict_->word_count());
  const size_t totalAt =
      4 + 12 * static_cast<size_t>(dict_->last_cell() + 1) + 12 + 4 * 65536 + 4 + 8 + 4 * words;
  int64_t stored = 0;
  std::memcpy(&stored, whole.data() + totalAt, sizeof stored);
  ASSERT_EQ(stored, kTinyTotal);
  struct Case {
    int64_t total;
    bool loads;
  } cases[] = {{INT64_MAX, false}, {INT64_MAX - 1, true}, {0, true}, {-1, true}};
  for (const Case& c : cases) {
    std::string bytes = whole;
    std::memcpy(bytes.data() + totalAt, &c.total, sizeof c.total);
    std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_NE(stream, nullptr);
    testing::internal::CaptureStderr();
    auto loaded = WordDictionary::load_from_stream(stream, "total.dct");
    const std::string message = testing::internal::GetCapturedStderr();
    std::fclose(stream);
    ASSERT_EQ(loaded != nullptr, c.loads) << c.total;
    if (!c.loads) {
      EXPECT_EQ(message, "Dictionary read error: total.dct\n");
      continue;
    }
    EXPECT_EQ(loaded->total(), c.total);
    // Every weight over a loaded dictionary is a number (the largest total once overflowed).
    for (int32_t word = 0; word < loaded->word_count(); ++word) {
      EXPECT_TRUE(std::isfinite(keyword_weight(loaded->total(), loaded->df(word), 3, 10, 2))) << c.total;
    }
  }
}

TEST(WordDictionaryFile, MissingFileIsReported) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(WordDictionary::load("/nonexistent/chngbk.dct"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't open the file: /nonexistent/chngbk.dct\n");
}

TEST_F(TinyDictionaryTest, ClassFileOfWrongSizeLeavesNoClasses) {
  TempDir dir;
  const std::string whole = read_file(dict_dir() / "ccfgbk.dat");
  ASSERT_EQ(whole.size(), 65536u);
  write_file(dir.path() / "short.dat", whole.substr(0, 65535));
  const std::string shortPath = (dir.path() / "short.dat").string();
  const std::string fragments = (dict_dir() / "cwfgbk.dat").string();

  testing::internal::CaptureStdout();
  const CharClassTable table = CharClassTable::load(shortPath, fragments);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "The filesize of '" + shortPath + "' is incorrect.\n");
  EXPECT_FALSE(table.has_flags());
  EXPECT_TRUE(classes_->is_separator(' '));
  for (int code : {0x20, 0x30, 0xA3AC, 0xA1A3}) {  // blank, digit, full-width comma, ideographic full stop
    for (CharClassBit bit : {kSeparatorChar, kNonPhraseChar, kCannotBeginPhrase, kCannotEndPhrase}) {
      EXPECT_FALSE(table.is(code, bit));
    }
  }
  EXPECT_FALSE(table.fragments().empty());  // the fragment list still loads

  testing::internal::CaptureStdout();
  const CharClassTable none = CharClassTable::load("/nonexistent/c.dat", "/nonexistent/f.dat");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Can't open the file: /nonexistent/c.dat\nCan't open the file: /nonexistent/f.dat\n");
  EXPECT_FALSE(none.has_flags());
  EXPECT_TRUE(none.fragments().empty());
}

TEST_F(TinyDictionaryTest, CharacterClassesFromTheSourceLists) {
  struct Case {
    const char* utf8;
    bool separator, nonPhrase, noBegin, noEnd;
  } cases[] = {
      {" ", true, false, false, false},  {"，", true, false, false, false},
      {"。", true, false, false, false}, {"7", false, true, false, false},
      {"７", false, true, false, false}, {"的", false, false, true, true},
      {"们", false, false, true, false}, {"国", false, false, false, false},
  };
  for (const Case& c : cases) {
    const std::string gbk = to_gbk(c.utf8);
    const int code = gbk.size() == 2
                         ? (static_cast<unsigned char>(gbk[0]) << 8) | static_cast<unsigned char>(gbk[1])
                         : static_cast<unsigned char>(gbk[0]);
    EXPECT_EQ(classes_->is_separator(code), c.separator) << c.utf8;
    EXPECT_EQ(classes_->is_non_phrase(code), c.nonPhrase) << c.utf8;
    EXPECT_EQ(classes_->cannot_begin(code), c.noBegin) << c.utf8;
    EXPECT_EQ(classes_->cannot_end(code), c.noEnd) << c.utf8;
  }
  EXPECT_TRUE(classes_->contains_forbidden_fragment(to_gbk("和我们一起")));
  EXPECT_FALSE(classes_->contains_forbidden_fragment(to_gbk("北京城市")));
}

TEST(UserFiles, UserDictionaryNeedsWordAndWeight) {
  TempDir dir;
  write_file(dir.path() / "user.txt",
             to_gbk("舆情 0.5\n单独\n网民 abc\n舆情 9\n  热点\t1.25 其他\n坏值 nan\n"));
  UserDictionary dict;
  dict[to_gbk("旧词")] = 3.0;
  load_user_dictionary((dir.path() / "user.txt").string(), dict);
  const UserDictionary expected = {
      {to_gbk("舆情"), 0.5}, {to_gbk("网民"), 0.0}, {to_gbk("热点"), 1.25}, {to_gbk("坏值"), 0.0}};
  EXPECT_EQ(dict, expected);

  testing::internal::CaptureStdout();
  load_user_dictionary("/nonexistent/userdict.txt", dict);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't open the file: /nonexistent/userdict.txt");
  EXPECT_TRUE(dict.empty());
}

TEST(UserFiles, StopWordLineGivesItsFirstToken) {
  TempDir dir;
  write_file(dir.path() / "stop.txt", to_gbk("我们 他们 你们\n\n  的\r\n"));
  StopWordSet stops = {to_gbk("旧词")};
  load_stop_words((dir.path() / "stop.txt").string(), stops);
  EXPECT_EQ(stops, (StopWordSet{to_gbk("我们"), to_gbk("的")}));

  testing::internal::CaptureStdout();
  load_stop_words("/nonexistent/userstop.txt", stops);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[Warning] Can't open the file: /nonexistent/userstop.txt, No such file or directory\n");
  EXPECT_EQ(stops.size(), 2u);  // a missing file keeps the set as it was
}

}  // namespace lorvik::twe
