#include <fstream>

#include "judging_fixture.h"
#include "judge/judging_dictionary.h"
#include "platform/filesystem.h"
#include "setup/dofile.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

double weight_of(const HashDictionary& dic, const std::string& utf8Word) {
  const hword* entry = finddic(dic, 20000, test::gbk(utf8Word));
  return entry && entry->value ? entry->value->weight : -99.0;
}

using DictionaryLoading = JudgingTest;

TEST_F(DictionaryLoading, CommentsShortLinesAndLinesWithoutWordOrWeightAreIgnored) {
  load_dictionary(
      "//注释\t-1\n"  // a comment, even with a TAB and a weight
      "\n"
      "无权重\n"          // no TAB
      "空权重\t\n"        // TAB but no weight
      "\t0.5\n"           // no word
      "好\t0.5\textra\n"  // further fields are ignored
      "坏\t-0.25\r\n");   // a Windows line end
  EXPECT_EQ(attributes.wordCount, 2);
  EXPECT_DOUBLE_EQ(weight_of(wordDic, "好"), 0.5);
  EXPECT_DOUBLE_EQ(weight_of(wordDic, "坏"), -0.25);
  EXPECT_EQ(finddic(wordDic, 20000, test::gbk("//注释")), nullptr);
  EXPECT_EQ(finddic(wordDic, 20000, test::gbk("无权重")), nullptr);
  EXPECT_EQ(finddic(wordDic, 20000, test::gbk("空权重")), nullptr);
}

TEST_F(DictionaryLoading, FirstLineOfAWordWinsAndAttributesCountDistinctWords) {
  load_dictionary("美好\t0.5\nab\t0.1\n美好\t-0.9\n非常美好\t0.8\n");
  EXPECT_DOUBLE_EQ(weight_of(wordDic, "美好"), 0.5);
  EXPECT_EQ(attributes.wordCount, 3);
  EXPECT_EQ(attributes.shortestWordLength, 2);
  EXPECT_EQ(attributes.longestWordLength, 8);
  EXPECT_EQ(attributes.slotCount, 20000);
}

TEST_F(DictionaryLoading, PrefixDictionariesCountSharingLinesAndWholeWords) {
  load_dictionary("美\t0.1\n美好\t0.5\n美好\t0.6\n美丽动人\t0.7\n");
  const hword* one = finddic(prefixDics[0], 20000, test::gbk("美"));
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->value->number, 3);  // three further lines share "美"
  EXPECT_EQ(one->value->flag1, 1);   // "美" is a word itself
  const hword* two = finddic(prefixDics[1], 20000, test::gbk("美好"));
  ASSERT_NE(two, nullptr);
  EXPECT_EQ(two->value->number, 1);  // the repeated line counts too
  EXPECT_EQ(two->value->flag1, 1);
  const hword* three = finddic(prefixDics[2], 20000, test::gbk("美丽动"));
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(three->value->number, 0);
  EXPECT_EQ(three->value->flag1, 0);
  EXPECT_NE(finddic(prefixDics[1], 20000, test::gbk("美丽")), nullptr);
}

TEST_F(DictionaryLoading, MissingFileLeavesTheStartValues) {
  testing::internal::CaptureStdout();
  Load_Judging_Dictionnary(folder.file("absent.txt"), wordDic, prefixDics, 20000, attributes);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("Error: cannot open file 5 "), std::string::npos);
  EXPECT_EQ(attributes.shortestWordLength, 100);
  EXPECT_EQ(attributes.longestWordLength, 0);
  EXPECT_EQ(attributes.wordCount, 0);
}

TEST_F(DictionaryLoading, ShippedDictionaryLoadsEveryWordLine) {
  // The shipped dictionary is the program folder's, unscrambled as the collector does at start.
  std::string bytes;
  ASSERT_TRUE(platform::read_file(built_program_folder() + "/catetorydicaes.txt", bytes));
  scramble_bytes(bytes, data_file_key());
  folder.write("catetorydic.txt", bytes);
  const std::string path = folder.file("catetorydic.txt");
  std::ifstream in(path, std::ios::binary);
  int wordLines = 0;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("//", 0) != 0 && line.find('\t') != std::string::npos) ++wordLines;
  Load_Judging_Dictionnary(path, wordDic, prefixDics, 20000, attributes);
  EXPECT_GE(attributes.wordCount, 3000);
  EXPECT_EQ(attributes.wordCount, wordLines);
  EXPECT_GE(attributes.shortestWordLength, 2);
}

}  // namespace

}  // namespace lorvik::collector
