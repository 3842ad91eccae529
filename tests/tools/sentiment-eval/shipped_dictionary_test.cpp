// The program folder's sentiment dictionary against the word lists it is combined from: every
// word of the lists is in it once, where lists share a word the curated list's weight wins, and
// every word judged on its own (with the words inside it firing too) keeps its own sign.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include "collector_scoring.h"
#include "core/hash_dictionary.h"
#include "core/limits.h"
#include "judge/judging_dictionary.h"
#include "platform/encoding.h"
#include "platform/filesystem.h"
#include "program_folder.h"
#include "setup/dofile.h"

namespace lorvik::sentiment_eval {
namespace {

using namespace lorvik::collector;
using lorvik::test::built_program_folder;
using lorvik::test::TempProgramFolder;

// word (GBK) -> weight of the first line of each word, in list order.
std::map<std::string, double> read_lists(const std::vector<std::string>& names) {
  std::map<std::string, double> words;
  for (const std::string& name : names) {
    std::ifstream in(std::string(LORVIK_SOURCE_DIR) + "/data/sentiment/" + name);
    EXPECT_TRUE(in) << name;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("//", 0) == 0 || line.find('\t') == std::string::npos) continue;
      const std::size_t tab = line.find('\t');
      words.emplace(lorvik::platform::utf8_to_gbk(line.substr(0, tab)), std::stod(line.substr(tab + 1)));
    }
  }
  return words;
}

TEST(ShippedDictionary, HoldsEveryListedWordOnceWithTheCuratedWeightFirst) {
  TempProgramFolder folder;
  std::string bytes;
  ASSERT_TRUE(lorvik::platform::read_file(built_program_folder() + "/catetorydicaes.txt", bytes));
  scramble_bytes(bytes, data_file_key());
  folder.write("catetorydic.txt", bytes);
  HashDictionary wordDic;
  std::array<HashDictionary, 3> prefixDics;
  AttributeOfDic attributes;
  Init_one_Dictionnary(wordDic, kDictionarySize);
  for (HashDictionary& dic : prefixDics) Init_one_Dictionnary(dic, kDictionarySize);
  Load_Judging_Dictionnary(folder.file("catetorydic.txt"), wordDic, prefixDics, kDictionarySize, attributes);

  const std::map<std::string, double> lists = read_lists({"curated.txt", "afinn_zh.txt", "cedict_afinn.txt"});
  EXPECT_EQ(attributes.wordCount, static_cast<int>(lists.size()));
  EXPECT_GE(attributes.shortestWordLength, 4);  // no one-character word fires inside others
  for (const auto& [word, weight] : lists) {
    const hword* entry = finddic(wordDic, kDictionarySize, word);
    ASSERT_NE(entry, nullptr) << lorvik::platform::gbk_to_utf8(word);
    EXPECT_DOUBLE_EQ(entry->value->weight, weight) << lorvik::platform::gbk_to_utf8(word);
  }
  // Words the curated list corrects keep its weight, not the derived one.
  for (const auto& [utf8Word, weight] :
       std::vector<std::pair<std::string, double>>{{"问题", -0.05}, {"不好", -0.25}})
    EXPECT_DOUBLE_EQ(
        finddic(wordDic, kDictionarySize, lorvik::platform::utf8_to_gbk(utf8Word))->value->weight, weight)
        << utf8Word;
}

// The collector finds every listed word inside a longer one (满意 inside 不满意), so a compound
// whose weight does not outweigh the words it holds would judge a phrase against its own meaning.
TEST(ShippedDictionary, EveryWordJudgedAloneKeepsTheSignOfItsWeight) {
  CollectorScorer scorer;
  std::string error;
  ASSERT_TRUE(scorer.load(built_program_folder() + "/catetorydicaes.txt", true, error)) << error;
  const std::map<std::string, double> lists = read_lists({"curated.txt", "afinn_zh.txt", "cedict_afinn.txt"});
  std::vector<std::string> words;
  std::vector<double> weights;
  for (const auto& [word, weight] : lists) {
    words.push_back(lorvik::platform::gbk_to_utf8(word));
    weights.push_back(weight);
  }
  const std::vector<double> scores = scorer.score(words);
  ASSERT_EQ(scores.size(), words.size());
  int against = 0;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (scores[i] * weights[i] > 0) continue;
    ++against;
    ADD_FAILURE() << words[i] << " weighs " << weights[i] << " but is judged " << scores[i] << " on its own";
  }
  EXPECT_EQ(against, 0);
}

// The collector finds a listed word wherever its characters stand, also across two other words
// (流行 in 物流行业) or inside a word of another meaning (美观 in 审美观). Such words are left out or
// cancelled by the phrase that holds them, so the phrase judges near 0; and a phrase that turns
// the word inside it round (价格高昂 against 高昂) takes its own sign.
TEST(ShippedDictionary, WordsFoundInsideUnrelatedWordsDoNotJudgeThem) {
  CollectorScorer scorer;
  std::string error;
  ASSERT_TRUE(scorer.load(built_program_folder() + "/catetorydicaes.txt", true, error)) << error;
  const std::vector<std::string> neutral = {
      "在很多情况下", "物流行业", "所有用户", "审美观", "结构不对称", "不间断电源", "更加重视", "极为难得",
      "分别住", "不过时间", "并非人们", "大小不等", "祖先崇拜", "赖以生存", "宗教信仰", "超重低音",
      "众口交传", "妈妈的", "遇上当地人", "快捷酒店", "好不好", "可口可乐",
      // Delivery phrases that stand in news as parts of other words: 送的快 in 配送的快递,
      // 够快 in 能够快速, 送成 in 配送成本, 漏在 in 遗漏在.
      "配送的快递公司", "能够快速完成", "物流配送成本", "遗漏在房间",
      // 不对 in 不得不对, 冷的 in 寒冷的 and 制冷的.
      "不得不对", "寒冷的冬季", "制冷的时候"};
  const std::vector<double> neutralScores = scorer.score(neutral);
  ASSERT_EQ(neutralScores.size(), neutral.size());
  for (std::size_t i = 0; i < neutral.size(); ++i)
    EXPECT_LE(std::abs(neutralScores[i]), 0.05) << neutral[i] << " is judged " << neutralScores[i];

  const std::vector<std::pair<std::string, int>> signed_ = {
      {"价格高昂", -1},
      {"代价高昂", -1},
      {"情绪高昂", 1},
      {"这家的菜有妈妈的味道，很好吃", 1},
      {"没有用", -1},
      {"路上不堵车", 1},
      // Negated praise outweighs the praise inside it (太好了 in 不太好了, 好用 in 不太好用), and a
      // negated complaint the complaint (油腻, 异味, 噪音).
      {"感觉不太好了", -1},
      {"吃起来不油腻", 1},
      {"遥控器不太好用", -1},
      {"房间没有异味", 1},
      {"晚上没有噪音", 1}};
  std::vector<std::string> texts;
  for (const auto& [text, sign] : signed_) texts.push_back(text);
  const std::vector<double> scores = scorer.score(texts);
  ASSERT_EQ(scores.size(), texts.size());
  for (std::size_t i = 0; i < texts.size(); ++i)
    EXPECT_GT(scores[i] * signed_[i].second, 0.1) << texts[i] << " is judged " << scores[i];
  // The curse keeps its strength where it is one.
  EXPECT_LE(scorer.score({"他妈的"}).at(0), -0.7);
}

}  // namespace
}  // namespace lorvik::sentiment_eval
