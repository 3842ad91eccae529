// The shipped record and rules of the microblog search engine (16), which is shipped switched
// off: switched on, its rules cut the page made of the search component's answers.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "fetch/twitter_page.h"
#include "program_folder.h"
#include "setup/dofile.h"
#include "setup/engine_loader.h"
#include "stage_fixtures.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

// The shipped engines with engine.xml as given (UTF-8), loaded by the collector's loader.
std::map<int, MemberEngine> load_engines(TempProgramFolder& folder, const std::string& engineXml) {
  folder.write_gbk("engine.xml", engineXml);
  folder.enter();
  dofile("engineruleaes.xml", data_file_key(), "enginerule.xml");
  std::vector<MemberEngine> list;
  const int count = InitializeMemberRuleFromText(list);
  folder.leave();
  std::map<int, MemberEngine> byId;
  for (int i = 0; i < count; ++i)
    byId[list[static_cast<std::size_t>(i)].engineId] = list[static_cast<std::size_t>(i)];
  return byId;
}

TEST(MicroblogSearchEngine, ShippedSwitchedOffAndCutsTheComponentPageWhenOn) {
  TempProgramFolder folder(true);
  const std::string shipped = utf8(folder.read("engine.xml"));
  EXPECT_EQ(load_engines(folder, shipped).count(16), 0u) << "engine 16 must not run unless switched on";

  const std::regex switchedOff("(<ID>16</ID>[\\s\\S]*?<ISVALID>)-1(</ISVALID>)");
  ASSERT_TRUE(std::regex_search(shipped, switchedOff));
  const std::map<int, MemberEngine> engines =
      load_engines(folder, std::regex_replace(shipped, switchedOff, "$011$2"));
  ASSERT_EQ(engines.count(16), 1u);
  const MemberEngine& engine = engines.at(16);
  EXPECT_EQ(engine.TYPEID, 6);
  EXPECT_EQ(engine.COOKIE, " ") << "a cookie would make the collector fetch the entry address instead";

  FixedClock clock;
  TwitterItem first;
  first.AuthorName = "作者甲";
  first.Url = "https://x.example/a/status/1";
  first.Content = "第一条 微博内容";
  first.CTime = kFixedNow - 3600;
  TwitterItem second = first;
  second.AuthorName = "作者乙";
  second.Url = "https://x.example/b/status/2";
  second.Content = "第二条内容";
  second.CTime = kFixedNow - 7200;
  std::string page = kTwitterPageStart;
  append_twitter_items(page, {first, second});

  OrigalQueryResult task = make_task("q");
  SingleEngineResult& store = task.engineResults[0];
  store.pages.push_back(page);
  store.pageSiteIndex.push_back(0);
  store.pageCount = 1;
  cut(task, engine);
  ASSERT_EQ(store.itemCount, 2);
  EXPECT_EQ(store.items[0][FIELD_LINK], first.Url);
  EXPECT_EQ(utf8(store.items[0][FIELD_TITLE]), first.Content);
  EXPECT_EQ(utf8(store.items[0][FIELD_SOURCE]), first.AuthorName);
  EXPECT_EQ(store.items[0][FIELD_TIME], first.CTimeText());
  EXPECT_EQ(store.items[1][FIELD_LINK], second.Url);
  EXPECT_EQ(utf8(store.items[1][FIELD_SOURCE]), second.AuthorName);
  EXPECT_EQ(store.items[1][FIELD_TIME], second.CTimeText());
}

}  // namespace

}  // namespace lorvik::collector
