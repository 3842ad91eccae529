/*
 * Loads small dictionaries into a CollectorScorer and checks the scores it gives to whole texts.
 * Each test writes its word list as GBK into a temporary folder, loads it plain or scrambled, and
 * only then asks for scores, which come back one per text in the order given. A load that fails
 * must return false and explain itself in the error string.
 */
#include "collector_scoring.h"

#include <gtest/gtest.h>

#include "setup/dofile.h"
#include "program_folder.h"

namespace lorvik::sentiment_eval {
namespace {

using lorvik::collector::data_file_key;
using lorvik::collector::scramble_bytes;
using lorvik::test::TempProgramFolder;

// Each word line is a word, a tab and a weight; the comment line is not counted, which leaves 5
// words. 满意 stands inside 不满意 on purpose, so both are found in one text.
const char* const kDictionary = "// test words\n美好\t0.5\n优秀\t0.5\n灾难\t-0.5\n不满意\t-0.6\n满意\t0.4\n";

TEST(CollectorScorer, ScoresTextsAsTheCollectorJudgesAnItem) {
  TempProgramFolder folder;
  folder.write_gbk("words.txt", kDictionary);
  CollectorScorer scorer;
  std::string error;
  ASSERT_TRUE(scorer.load(folder.file("words.txt"), false, error)) << error;
  EXPECT_EQ(scorer.word_count(), 5);
  const std::vector<double> scores = scorer.score({"美好而优秀", "灾难之后美好", "没有词", "很不满意", ""});
  ASSERT_EQ(scores.size(), 5u);
  EXPECT_DOUBLE_EQ(scores[0], 0.75);   // 0.5, then 0.5 + 0.5 - 0.25; title and main text agree
  EXPECT_DOUBLE_EQ(scores[1], -0.25);  // -0.5, then 0.5 - 0.5 - 0.25
  EXPECT_DOUBLE_EQ(scores[2], 0.0);
  // Each further word adds its weight and takes off the size of the product: -0.6 + 0.4 - 0.24 =
  // -0.44.
  EXPECT_NEAR(scores[3], -0.44, 1e-12);  // the compound outweighs the word inside it: -0.6 then +0.4
  EXPECT_DOUBLE_EQ(scores[4], 0.0);
}

TEST(CollectorScorer, ScrambledDictionaryIsUnscrambledInMemory) {
  TempProgramFolder folder;
  folder.write_gbk("plain.txt", kDictionary);
  std::string scrambled = folder.read("plain.txt");
  // Works in place, so the string must start out as the plain GBK bytes of the file.
  scramble_bytes(scrambled, data_file_key());
  folder.write("catetorydicaes.txt", scrambled);

  CollectorScorer plain, unscrambled;
  std::string error;
  ASSERT_TRUE(plain.load(folder.file("plain.txt"), false, error)) << error;
  ASSERT_TRUE(unscrambled.load(folder.file("catetorydicaes.txt"), true, error)) << error;
  EXPECT_EQ(unscrambled.word_count(), plain.word_count());
  const std::vector<std::string> texts = {"美好而优秀", "灾难", "很不满意"};
  // Exact comparison of doubles holds because both scorers do the same arithmetic on the same
  // words.
  EXPECT_EQ(unscrambled.score(texts), plain.score(texts));
  EXPECT_FALSE(folder.exists("catetorydic.txt"));  // nothing unscrambled is left on disk
}

TEST(CollectorScorer, UnreadableOrWordlessDictionaryIsAnError) {
  TempProgramFolder folder;
  folder.write_gbk("empty.txt", "// only a comment\n");
  struct Case {
    std::string file;
    bool scrambled;
    std::string message;
  };
  // A file that can be read but holds only a comment is refused too, with a message of its own.
  const std::vector<Case> cases = {
      {"absent.txt", false, "cannot read the dictionary"},
      {"empty.txt", false, "holds no word line"},
  };
  for (const Case& c : cases) {
    CollectorScorer scorer;
    std::string error;
    EXPECT_FALSE(scorer.load(folder.file(c.file), c.scrambled, error)) << c.file;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.file << ": " << error;
  }
}

}  // namespace
}  // namespace lorvik::sentiment_eval
