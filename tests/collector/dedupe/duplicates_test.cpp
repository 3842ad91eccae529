// The marking of links that repeat within one engine run.
#include <gtest/gtest.h>

#include "core/hash_dictionary.h"
#include "dedupe/duplicates.h"
#include "stage_fixtures.h"

namespace lorvik::collector {

namespace {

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

}  // namespace

}  // namespace lorvik::collector
