// The hash dictionary and the marking of links that repeat within one engine run.
#include <gtest/gtest.h>

#include "dedupe/duplicates.h"
#include "core/hash_dictionary.h"
#include "collect/page_collection.h"
#include "extract_fixtures.h"
#include "core/process_state.h"
#include "run/pass_reset.h"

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

TEST(PassDuplicates, TheSameLinkTwiceMarksTheSecond) {
  OrigalQueryResult task = make_task("q");
  SingleEngineResult& store = task.engineResults[0];
  store.items = {
      {"http://a.cn/1", "t"}, {"http://a.cn/2", "t"}, {}, {"http://a.cn/1", "u"}, {"", "v"}, {"", "w"}};
  store.itemCount = 6;
  store.skipFlags.assign(6, 0);
  HashDictionary passLinks;
  Init_one_Dictionnary(passLinks, 20000);
  std::vector<MemberEngine> engines{demo_engine()};
  EXPECT_EQ(SkipReapeatSingleOrigalQueryResult(task, engines, 1, passLinks, 20000, 0), 0);
  EXPECT_EQ(store.skipFlags, (std::vector<int16_t>{0, 0, 0, 1, 0, 0}));
}

TEST(PassReset, ReleasesTheStoresAndSetsTheNextWait) {
  FixedClock clock;
  processState.cursysconfig.maxruleresultcount = 300;
  processState.cursysconfig.taskthreshold = 60;
  processState.cursysconfig.memberEngineCount = 1;
  std::vector<MemberEngine> engines{demo_engine()};
  struct {
    int interval, accepted, newRows, nextInterval, remaining;
  } table[] = {{600, 10, 0, 660, 660}, {600, 30, 10, 450, 450}, {3000, 1, 0, 3060, 1200}, {600, 0, 5, 0, 0}};
  for (const auto& row : table) {
    OrigalQueryResult task = make_task("q");
    task.waitInterval = row.interval;
    task.acceptedItems = row.accepted;
    task.newRows = row.newRows;
    task.engineResults[0].pages = {"p"};
    task.engineResults[0].pageCount = 1;
    task.engineResults[0].itemCount = 3;
    EXPECT_EQ(FreeMallocSingleReult(&task, engines), 0);
    EXPECT_EQ(task.waitInterval, row.nextInterval);
    EXPECT_EQ(task.remainingWait, row.remaining);
    EXPECT_EQ(task.lastCheckTime, kFixedNow);
    EXPECT_EQ(task.acceptedItems, 0);
    EXPECT_EQ(task.newRows, 0);
    EXPECT_TRUE(task.engineResults[0].pages.empty());
    EXPECT_EQ(task.engineResults[0].itemCount, 0);
    EXPECT_EQ(task.engineResults[1].itemCapacity, 300);
  }
  EXPECT_EQ(FreeMallocSingleReult(nullptr, engines), 1);
}

}  // namespace

}  // namespace lorvik::collector
