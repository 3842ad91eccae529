// The dictionary files as the builder writes them and as the library reads them.
#include <gtest/gtest.h>

#include <cstdio>

#include "segmenter.h"
#include "tiny_dictionary_fixture.h"
#include "user_files.h"

using twetest::Gbk;

TEST_F(TinyDictionaryTest, KeepsDocumentFrequenciesTotalAndFlags) {
  EXPECT_EQ(dict_->Total(), twetest::kTinyTotal);
  EXPECT_EQ(dict_->WordCount(), static_cast<int32_t>(twetest::TinyWords().size()));
  for (const twetest::TinyWord& w : twetest::TinyWords()) {
    const int32_t index = IndexOf(w.text);
    ASSERT_GE(index, 0) << w.text;
    EXPECT_EQ(dict_->Df(index), w.df > 0 ? w.df : 7) << w.text;
    // Conjunctions are flagged as never a keyword; nouns and verbs are not.
    EXPECT_EQ(dict_->Excluded(index), std::string(w.pos) == "c") << w.text;
  }
  EXPECT_EQ(dict_->WordText(-1), nullptr);
  EXPECT_EQ(dict_->WordText(dict_->WordCount()), nullptr);
  EXPECT_EQ(dict_->Df(dict_->WordCount()), 0);
  EXPECT_TRUE(dict_->Excluded(-1));
}

TEST_F(TinyDictionaryTest, IsWordNeedsTheWholeTextToEndAWord) {
  struct Case {
    const char* text;
    bool word;
  } cases[] = {{"中国", true},   {"中国人", true},    {"中", false}, {"甲乙", false},
               {"甲乙丙", true}, {"甲乙丙丁", false}, {"", false},   {"abc", false}};
  for (const Case& c : cases) {
    const std::string gbk = Gbk(c.text);
    EXPECT_EQ(dict_->IsWord(gbk.data(), gbk.size()), c.word) << c.text;
  }
}

TEST_F(TinyDictionaryTest, SegmentsByForwardLongestMatch) {
  const int32_t X = IndexOf("甲");
  const int32_t U = twe::kNoWord;
  struct Case {
    const char* text;
    std::vector<int32_t> tokens;
  } cases[] = {
      {"     ", {}},
      {"abc123", {U, U}},
      {"甲乙丁", {X, U, U}},  // X and XYZ are words, XY is not: X, then restart at Y
      {"甲乙丙", {IndexOf("甲乙丙")}},
      {"中国人民", {IndexOf("中国人"), U}},
      {"中国 北京", {IndexOf("中国"), IndexOf("北京")}},
      {"北京\n上海", {IndexOf("北京"), U, IndexOf("上海")}},
      {"中", {U}},
  };
  std::vector<int32_t> tokens;
  for (const Case& c : cases) {
    const std::string gbk = Gbk(c.text);
    EXPECT_EQ(twe::Segment(*dict_, gbk.data(), gbk.size(), tokens), c.tokens.size()) << c.text;
    EXPECT_EQ(tokens, c.tokens) << c.text;
  }
}

TEST_F(TinyDictionaryTest, EveryTruncationOfTheFileIsAReadError) {
  const std::string whole = twetest::ReadFile(DictDir() / "chngbk.dct");
  // Every cut outside the 256 KiB character map, and cuts spread over the map with its edges.
  const size_t mapStart = 4 + 12 * static_cast<size_t>(dict_->LastCell() + 1) + 12;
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
    auto loaded = twe::WordDictionary::LoadFromStream(stream, "cut.dct");
    const std::string message = testing::internal::GetCapturedStderr();
    std::fclose(stream);
    EXPECT_EQ(loaded, nullptr) << "cut at " << cut;
    EXPECT_EQ(message, "Dictionary read error: cut.dct\n") << "cut at " << cut;
  }
  std::string bytes = whole;
  std::FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
  EXPECT_NE(twe::WordDictionary::LoadFromStream(stream, "whole.dct"), nullptr);
  std::fclose(stream);
}

TEST(WordDictionaryFile, MissingFileIsReported) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(twe::WordDictionary::Load("/nonexistent/chngbk.dct"), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't open the file: /nonexistent/chngbk.dct\n");
}

TEST_F(TinyDictionaryTest, ClassFileOfWrongSizeLeavesNoClasses) {
  twetest::TempDir dir;
  const std::string whole = twetest::ReadFile(DictDir() / "ccfgbk.dat");
  ASSERT_EQ(whole.size(), 65536u);
  twetest::WriteFile(dir.Path() / "short.dat", whole.substr(0, 65535));
  const std::string shortPath = (dir.Path() / "short.dat").string();
  const std::string fragments = (DictDir() / "cwfgbk.dat").string();

  testing::internal::CaptureStdout();
  const twe::CharClassTable table = twe::CharClassTable::Load(shortPath, fragments);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "The filesize of '" + shortPath + "' is incorrect.\n");
  EXPECT_FALSE(table.HasFlags());
  EXPECT_TRUE(classes_->IsSeparator(' '));
  for (int code : {0x20, 0x30, 0xA3AC, 0xA1A3}) {  // blank, digit, full-width comma, ideographic full stop
    for (twe::CharClassBit bit :
         {twe::kSeparatorChar, twe::kNonPhraseChar, twe::kCannotBeginPhrase, twe::kCannotEndPhrase}) {
      EXPECT_FALSE(table.Is(code, bit));
    }
  }
  EXPECT_FALSE(table.Fragments().empty());  // the fragment list still loads

  testing::internal::CaptureStdout();
  const twe::CharClassTable none = twe::CharClassTable::Load("/nonexistent/c.dat", "/nonexistent/f.dat");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Can't open the file: /nonexistent/c.dat\nCan't open the file: /nonexistent/f.dat\n");
  EXPECT_FALSE(none.HasFlags());
  EXPECT_TRUE(none.Fragments().empty());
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
    const std::string gbk = Gbk(c.utf8);
    const int code = gbk.size() == 2
                         ? (static_cast<unsigned char>(gbk[0]) << 8) | static_cast<unsigned char>(gbk[1])
                         : static_cast<unsigned char>(gbk[0]);
    EXPECT_EQ(classes_->IsSeparator(code), c.separator) << c.utf8;
    EXPECT_EQ(classes_->IsNonPhrase(code), c.nonPhrase) << c.utf8;
    EXPECT_EQ(classes_->CannotBegin(code), c.noBegin) << c.utf8;
    EXPECT_EQ(classes_->CannotEnd(code), c.noEnd) << c.utf8;
  }
  EXPECT_TRUE(classes_->ContainsForbiddenFragment(Gbk("和我们一起")));
  EXPECT_FALSE(classes_->ContainsForbiddenFragment(Gbk("北京城市")));
}

TEST(UserFiles, UserDictionaryNeedsWordAndWeight) {
  twetest::TempDir dir;
  twetest::WriteFile(dir.Path() / "user.txt",
                     Gbk("舆情 0.5\n单独\n网民 abc\n舆情 9\n  热点\t1.25 其他\n坏值 nan\n"));
  twe::UserDictionary dict;
  dict[Gbk("旧词")] = 3.0;
  twe::LoadUserDictionary((dir.Path() / "user.txt").string(), dict);
  const twe::UserDictionary expected = {
      {Gbk("舆情"), 0.5}, {Gbk("网民"), 0.0}, {Gbk("热点"), 1.25}, {Gbk("坏值"), 0.0}};
  EXPECT_EQ(dict, expected);

  testing::internal::CaptureStdout();
  twe::LoadUserDictionary("/nonexistent/userdict.txt", dict);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't open the file: /nonexistent/userdict.txt");
  EXPECT_TRUE(dict.empty());
}

TEST(UserFiles, StopWordLineGivesItsFirstToken) {
  twetest::TempDir dir;
  twetest::WriteFile(dir.Path() / "stop.txt", Gbk("我们 他们 你们\n\n  的\r\n"));
  twe::StopWordSet stops = {Gbk("旧词")};
  twe::LoadStopWords((dir.Path() / "stop.txt").string(), stops);
  EXPECT_EQ(stops, (twe::StopWordSet{Gbk("我们"), Gbk("的")}));

  testing::internal::CaptureStdout();
  twe::LoadStopWords("/nonexistent/userstop.txt", stops);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[Warning] Can't open the file: /nonexistent/userstop.txt, No such file or directory\n");
  EXPECT_EQ(stops.size(), 2u);  // a missing file keeps the set as it was
}
