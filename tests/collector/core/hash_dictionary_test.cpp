// The hash dictionary: probing, existing keys, a full table.
#include <gtest/gtest.h>

#include "core/hash_dictionary.h"

namespace lorvik::collector {

namespace {

// A key whose home slot is `slot` in a dictionary of `size` slots.
std::string key_with_home(int slot, int size, int skip = 0) {
  for (int n = 0;; ++n) {
    std::string key = "k" + std::to_string(n);
    if (static_cast<int>(dictionary_hash(key) % static_cast<uint32_t>(size)) == slot && skip-- == 0)
      return key;
  }
}

std::unique_ptr<hword> entry(const std::string& key) {
  auto e = std::make_unique<hword>();
  e->key = key;
  return e;
}

TEST(HashDictionary, ProbingWrapsFromTheLastSlotToSlotZero) {
  HashDictionary dic;
  Init_one_Dictionnary(dic, 7);
  const std::string first = key_with_home(6, 7), second = key_with_home(6, 7, 1);
  EXPECT_EQ(insertdic2(dic, 7, entry(first)), 6);
  EXPECT_EQ(insertdic2(dic, 7, entry(second)), 0);
  EXPECT_EQ(finddic2(dic, 7, second), 0);
  EXPECT_EQ(finddic2(dic, 7, "absent"), -1);
}

TEST(HashDictionary, AnExistingKeyReturnsTheExistingEntry) {
  HashDictionary dic;
  Init_one_Dictionnary(dic, 20000);
  hword* present = insertdic(dic, 20000, entry("http://a.cn/1"));
  auto again = entry("http://a.cn/1");
  again->value = std::make_unique<cur_value>(cur_value{5, 1.0, 0, 0});
  EXPECT_EQ(insertdic(dic, 20000, std::move(again)), present);
  EXPECT_EQ(present->value, nullptr);
  EXPECT_EQ(insertdic(dic, 20000, entry("")), nullptr);
  EXPECT_EQ(finddic(dic, 20000, ""), nullptr);
}

TEST(HashDictionary, AFullDictionaryRefusesNewKeys) {
  HashDictionary dic;
  Init_one_Dictionnary(dic, 3);
  for (const char* key : {"a", "b", "c"}) EXPECT_EQ(Insert_word_to_Dic(key, dic, 3, nullptr), 1) << key;
  EXPECT_EQ(Insert_word_to_Dic("d", dic, 3, nullptr), 0);
  EXPECT_EQ(insertdic2(dic, 3, entry("d")), -1);
  EXPECT_EQ(finddic(dic, 3, "d"), nullptr);
  EXPECT_EQ(Insert_word_to_Dic("b", dic, 3, nullptr), 1);  // present keys are still found
  EXPECT_NE(finddic(dic, 3, "b"), nullptr);
}

}  // namespace

}  // namespace lorvik::collector

namespace lorvik::collector {

namespace {

// A dictionary emptied for the next engine run (Init again, or ClearDataDic) forgets every key,
// including those probing moved past their home slot, and takes new ones as a fresh one does.
TEST(HashDictionary, EmptiedDictionaryForgetsEveryKeyAndFillsAgain) {
  for (const bool byClear : {false, true}) {
    HashDictionary dic;
    Init_one_Dictionnary(dic, 7);
    const std::string a = key_with_home(6, 7), b = key_with_home(6, 7, 1), c = key_with_home(3, 7);
    ASSERT_GE(insertdic2(dic, 7, entry(a)), 0);
    ASSERT_EQ(insertdic2(dic, 7, entry(b)), 0);  // wrapped round
    ASSERT_GE(insertdic2(dic, 7, entry(c)), 0);
    if (byClear)
      ClearDataDic(dic);
    else
      Init_one_Dictionnary(dic, 7);
    EXPECT_EQ(dic.used, 0);
    EXPECT_EQ(dic.buckets.size(), 7u);
    for (const auto& bucket : dic.buckets) EXPECT_EQ(bucket, nullptr);
    for (const std::string& key : {a, b, c}) EXPECT_EQ(finddic2(dic, 7, key), -1) << key;
    // b now finds its home slot free.
    EXPECT_EQ(insertdic2(dic, 7, entry(b)), 6);
    EXPECT_EQ(dic.used, 1);
    // Initialising to another size starts a new table.
    Init_one_Dictionnary(dic, 11);
    EXPECT_EQ(dic.buckets.size(), 11u);
    EXPECT_EQ(finddic2(dic, 11, b), -1);
    FreeDataDic(dic, 11);
    EXPECT_TRUE(dic.buckets.empty());
    EXPECT_TRUE(dic.filled.empty());
  }
}

}  // namespace

}  // namespace lorvik::collector
