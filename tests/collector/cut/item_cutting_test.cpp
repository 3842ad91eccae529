// Item cutting of the analyse stage on small demo pages.
#include <gtest/gtest.h>

#include "collect/page_collection.h"
#include "stage_fixtures.h"
#include "platform/encoding.h"
#include "program_folder.h"
#include "core/process_state.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

EngineFieldRule rule(const std::string& begin, const std::string& end) {
  EngineFieldRule r;
  r.BEGINTAG = begin;
  r.ENDTAG = end;
  return r;
}

SingleEngineResult& with_page(OrigalQueryResult& task, const std::string& page, int site = 0) {
  SingleEngineResult& store = task.engineResults[0];
  store.pages.push_back(page);
  store.pageSiteIndex.push_back(site);
  ++store.pageCount;
  return store;
}

struct OneItemCase {
  const char* name;
  std::string link;
  std::string title;
  std::string time;
  bool kept;
};

std::ostream& operator<<(std::ostream& os, const OneItemCase& c) { return os << c.name; }

class OneItemTest : public ::testing::TestWithParam<OneItemCase> {};

TEST_P(OneItemTest, KeepsOrDropsTheItem) {
  FixedClock clock;
  const OneItemCase& c = GetParam();
  OrigalQueryResult task = make_task("q");
  task.collectionPeriod = 30 * 86400;
  SingleEngineResult& store = with_page(task, demo_page({demo_item(c.link, c.title, c.time)}));
  cut(task, demo_engine());
  EXPECT_EQ(store.itemCount, c.kept ? 1 : 0);
  EXPECT_EQ(task.acceptedItems, c.kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Checks, OneItemTest,
    ::testing::Values(
        OneItemCase{"plain", "http://a.cn/1.html", "t", "2025-05-30 10:00:00", true},
        // Characters are never a reason to drop an item: the euro sign has its code-page form,
        // a character outside GBK becomes "?", wherever it stands in the title.
        OneItemCase{"euro_inside_title", "http://a.cn/1.html", "价格€5元", "2025-05-30 10:00:00", true},
        OneItemCase{"euro_ending_title", "http://a.cn/1.html", "欧元€", "2025-05-30 10:00:00", true},
        OneItemCase{"outside_gbk", "http://a.cn/1.html", "表情\xF0\x9F\x98\x80", "2025-05-30 10:00:00", true},
        OneItemCase{"link_ending_in_slash", "http://a.cn/news/", "t", "2025-05-30 10:00:00", false},
        OneItemCase{"link_with_index", "http://a.cn/index.html", "t", "2025-05-30 10:00:00", false},
        OneItemCase{"link_with_INDEX", "http://a.cn/INDEX.html", "t", "2025-05-30 10:00:00", false},
        OneItemCase{"title_2000_bytes", "http://a.cn/1.html", std::string(2000, 'x'), "2025-05-30 10:00:00",
                    true},
        OneItemCase{"title_2001_bytes", "http://a.cn/1.html", std::string(2001, 'x'), "2025-05-30 10:00:00",
                    false},
        OneItemCase{"link_500_bytes", "http://a.cn/" + std::string(488, 'x'), "t", "", true},
        OneItemCase{"link_501_bytes", "http://a.cn/" + std::string(489, 'x'), "t", "", false},
        OneItemCase{"time_outside_period", "http://a.cn/1.html", "t", "2025-04-01 10:00:00", false},
        OneItemCase{"time_inside_period", "http://a.cn/1.html", "t", "2025-05-10 10:00:00", true},
        OneItemCase{"time_missing", "http://a.cn/1.html", "t", "", true},
        // A text that states no time leaves the time unknown, which no period rules out.
        OneItemCase{"time_unreadable", "http://a.cn/1.html", "t", "soon", true},
        OneItemCase{"empty_title_found", "http://a.cn/1.html", "", "", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ItemCutting, PagesOfHundredBytesAreSkippedAndLongerOnesCut) {
  FixedClock clock;
  const std::string item = "<div class=\"result\"><a class=\"title\" href=\"a.cn/1\"><h3>t</h3>";
  ASSERT_LT(item.size(), 100u);
  for (std::size_t size : {std::size_t{100}, std::size_t{101}}) {
    OrigalQueryResult task = make_task("q");
    SingleEngineResult& store = with_page(task, item + std::string(size - item.size(), ' '));
    cut(task, demo_engine());
    EXPECT_EQ(store.itemCount, size == 100 ? 0 : 1) << size;
  }
}

TEST(ItemCutting, FieldsAreCleanedOfTagsAndEntities) {
  FixedClock clock;
  OrigalQueryResult task = make_task("q");
  SingleEngineResult& store = with_page(
      task, demo_page({demo_item("http://a.cn/1.html", "<em>A</em>&nbsp;B&quot;C", "", "s&nbsp;&amp;")}));
  cut(task, demo_engine());
  ASSERT_EQ(store.itemCount, 1);
  const auto& fields = store.items[0];
  EXPECT_EQ(fields[FIELD_TITLE], "ABC");
  EXPECT_EQ(fields[FIELD_SUMMARY], "s&amp;");
  EXPECT_EQ(fields[FIELD_SOURCE], "src");
  EXPECT_EQ(fields[FIELD_TIME], "");
  ASSERT_EQ(fields.size(), static_cast<std::size_t>(kRuleSlots));
  EXPECT_EQ(store.mainTexts[0], "s&amp;");  // summary as main text while article pages are not fetched
}

TEST(ItemCutting, EmptySourceBecomesTheHostOfTheLink) {
  FixedClock clock;
  OrigalQueryResult task = make_task("q");
  std::string item = demo_item("http://news.a.cn/1.html", "t", "");
  item.replace(item.find(">src<"), 5, "><");
  SingleEngineResult& store = with_page(task, demo_page({item}));
  cut(task, demo_engine());
  ASSERT_EQ(store.itemCount, 1);
  EXPECT_EQ(store.items[0][FIELD_SOURCE], "news.a.cn");
}

TEST(ItemCutting, ItemsKnownToTheTaskAreDropped) {
  FixedClock clock;
  OrigalQueryResult task = make_task("q");
  Insert_word_to_Dic2("http://a.cn/1.html", task.linkDictionary, kDictionarySize, nullptr);
  Insert_word_to_Dic3(std::to_string(FingerID(platform::utf8_to_gbk("已知标题"))), task.titleDictionary,
                      kDictionarySize, nullptr);
  SingleEngineResult& store = with_page(
      task, demo_page({demo_item("http://a.cn/1.html", "new"), demo_item("http://a.cn/2.html", "已知标题"),
                       demo_item("http://a.cn/3.html", "new too")}));
  cut(task, demo_engine());
  ASSERT_EQ(store.itemCount, 1);
  EXPECT_EQ(store.items[0][FIELD_LINK], "http://a.cn/3.html");
}

TEST(ItemCutting, StopsTenItemsShortOfTheCapacity) {
  FixedClock clock;
  OrigalQueryResult task = make_task("q", 20);
  std::vector<std::string> items;
  for (int i = 0; i < 30; ++i)
    items.push_back(demo_item("http://a.cn/" + std::to_string(i) + ".html", "t" + std::to_string(i)));
  SingleEngineResult& store = with_page(task, demo_page(items));
  with_page(task, demo_page({demo_item("http://b.cn/1.html", "b")}));
  cut(task, demo_engine());
  EXPECT_EQ(store.itemCount, 9);  // item count + 1 reached capacity - 10
  EXPECT_EQ(store.items[8][FIELD_LINK], "http://a.cn/8.html");
  EXPECT_TRUE(store.items[9].empty());
}

TEST(ItemCutting, ASiteRestrictedPageKeepsOnlyLinksOfThatSite) {
  FixedClock clock;
  processState.SearchWebsitelist = {"", "a.cn"};
  processState.SearchWebsiteNum = 2;
  OrigalQueryResult task = make_task("q");
  SingleEngineResult& store = with_page(
      task, demo_page({demo_item("http://b.cn/1.html", "b"), demo_item("http://www.a.cn/2.html", "a")}), 1);
  cut(task, demo_engine());
  ASSERT_EQ(store.itemCount, 1);
  EXPECT_EQ(store.items[0][FIELD_LINK], "http://www.a.cn/2.html");
}

TEST(ItemCutting, TitleSearchOnEngineOneUsesTheBuiltInTags) {
  FixedClock clock;
  MemberEngine engine = demo_engine();
  engine.engineId = 1;
  const std::string page = demo_page({platform::utf8_to_gbk(
      "<li class=\"result title\"><h3 class=\"c-title\"><a href=\"http://n.cn/1.html\">内置标题</a></h3>"
      "<span class=\"c-author\">新华网 2025-05-30 10:00</span><a href=\"/ns?word=abc\">x</a>"
      "<a onclick=\"{'sd'}\">1条相同新闻</a></li>" +
      demo_item("http://a.cn/9.html", "file rules"))});
  for (int searchField : {1, 2}) {
    OrigalQueryResult task = make_task("q");
    task.searchField = searchField;
    SingleEngineResult& store = with_page(task, page);
    cut(task, engine);
    ASSERT_EQ(store.itemCount, 1) << searchField;
    const auto& f = store.items[0];
    if (searchField == 1) {
      EXPECT_EQ(f[FIELD_LINK], "http://n.cn/1.html");
      EXPECT_EQ(utf8(f[FIELD_TITLE]), "内置标题");
      EXPECT_EQ(utf8(f[FIELD_SOURCE]), "新华网");  // white space at the ends is trimmed
      EXPECT_EQ(f[FIELD_SAME_NEWS_LINK], "abc");
      EXPECT_EQ(f[FIELD_SAME_NEWS_COUNT], "1");  // one medium: no repost list to collect
      EXPECT_EQ(store.hasSameNewsList[0], 1);
    } else {
      EXPECT_EQ(f[FIELD_LINK], "http://a.cn/9.html");
    }
  }
}

TEST(ItemCutting, EngineFifteenDecodesEscapes) {
  FixedClock clock;
  MemberEngine engine = demo_engine();
  engine.engineId = 15;
  engine.CYCLETAG = "<div class=\\\"result\\\">";
  engine.rules[0] = rule("href=\\\"", "\\\"");
  engine.rules[1] = rule("<h3>", "<\\/h3>");
  engine.rules[4] = {};
  // 一 (U+4E00) and 最 (U+6700) have a zero low byte; U+D83D is half of an emoji.
  const std::string page = std::string(120, ' ') +
                           "<div class=\\\"result\\\"><a href=\\\"http:\\/\\/w.cn\\/1\\\">"
                           "<h3>\\u4e2d\\u6587\\u4e00\\u6700\\u0041\\ud83d x http:\\/\\/t.cn<\\/h3>";
  OrigalQueryResult task = make_task("q");
  SingleEngineResult& store = with_page(task, page);
  cut(task, engine);
  ASSERT_EQ(store.itemCount, 1);
  EXPECT_EQ(store.items[0][FIELD_LINK], "http://w.cn/1");
  EXPECT_EQ(utf8(store.items[0][FIELD_TITLE]), "中文一最A-- x ");
}

TEST(ItemCutting, EngineSevenPrefixesRelativeLinksAndNamesTheForum) {
  FixedClock clock;
  MemberEngine engine = demo_engine();
  engine.engineId = 7;
  engine.PAGERULEHEADER = "tieba.baidu.com";
  OrigalQueryResult task = make_task("q");
  SingleEngineResult& store = with_page(task, demo_page({demo_item("/p/123", "t", "")}));
  cut(task, engine);
  ASSERT_EQ(store.itemCount, 1);
  // The prefixed host gets the scheme of the result page: a link that opens in a browser.
  EXPECT_EQ(store.items[0][FIELD_LINK], "http://tieba.baidu.com/p/123");
  EXPECT_EQ(utf8(store.items[0][FIELD_SOURCE]), "百度贴吧");
}

TEST(ItemCutting, NoResultPagesOfEngineTwentyAreSkipped) {
  FixedClock clock;
  MemberEngine engine = demo_engine();
  engine.engineId = 20;
  OrigalQueryResult task = make_task("q");
  SingleEngineResult& store = with_page(task, demo_page({platform::utf8_to_gbk("抱歉，暂时没有找到与"),
                                                         demo_item("http://a.cn/1.html", "t", "")}));
  cut(task, engine);
  EXPECT_EQ(store.itemCount, 0);
}

TEST(ItemCutting, SegmentsEndOneByteBeforeTheNextSeparator) {
  FixedClock clock;
  MemberEngine engine = demo_engine();
  engine.CYCLETAG = "<i>";
  engine.rules[0] = rule("<i>", "Z");
  engine.rules[1] = rule("<i>", "Z");
  engine.rules[4] = {};
  OrigalQueryResult task = make_task("q");
  // The first segment is "<i>aZ" without the "Z" in front of the second "<i>": no end text.
  SingleEngineResult& store = with_page(task, std::string(120, ' ') + "<i>aZ<i>bZ");
  cut(task, engine);
  ASSERT_EQ(store.itemCount, 1);
  // The bare link "b" is completed with the engine's site prefix.
  EXPECT_EQ(store.items[0][FIELD_LINK], "http://127.0.0.1:18765/b");
}

}  // namespace

// Hostile pages and rules: cutting ends, stays within the item capacity and the field limits,
// and keeps only items that have a link and a title.
TEST(ItemCutting, BadPagesAndRulesAreCutSafely) {
  FixedClock clock;
  std::string randomBytes(150000, '\0');
  uint32_t state = 12345;
  for (char& c : randomBytes) {
    state = state * 1103515245u + 12345u;
    c = static_cast<char>(state >> 16);
  }
  const std::string longField(50000, 'L');
  struct Case {
    const char* name;
    std::string page;
    bool emptyBeginText;
    int expectedItems;  // -1: any number within the capacity
  } cases[] = {
      {"random bytes", randomBytes, false, -1},
      {"random bytes with separators",
       [&] {
         std::string p = randomBytes;
         for (std::size_t at = 0; at + 20 < p.size(); at += 997) p.replace(at, 20, "<div class=\"result\">");
         return p;
       }(),
       false, -1},
      {"unterminated tags",
       demo_page({"<div class=\"result\"><a class=\"title\" href=\"http://a.cn/1.html\"><h3>t<b<i<u"}), false,
       0},
      {"fields far over their limits",
       demo_page({demo_item("http://a.cn/" + longField + ".html", longField, "", longField),
                  demo_item("http://a.cn/2.html", "fine")}),
       false, 1},
      {"empty title begin text", demo_page({demo_item("http://a.cn/1.html", "t")}), true, 0},
  };
  for (const Case& c : cases) {
    MemberEngine engine = demo_engine();
    if (c.emptyBeginText) engine.rules[1].BEGINTAG.clear();
    OrigalQueryResult task = make_task("q", 60);
    SingleEngineResult& store = with_page(task, c.page);
    cut(task, engine);
    if (c.expectedItems >= 0) {
      EXPECT_EQ(store.itemCount, c.expectedItems) << c.name;
    }
    EXPECT_LE(store.itemCount, 60 - 10) << c.name;
    for (int i = 0; i < store.itemCount; ++i) {
      const auto& fields = store.items[static_cast<std::size_t>(i)];
      ASSERT_EQ(fields.size(), 9u) << c.name;
      EXPECT_FALSE(fields[FIELD_LINK].empty()) << c.name;
      for (int f = 0; f < kFieldLengthLimitCount; ++f)
        EXPECT_LE(fields[static_cast<std::size_t>(f)].size(),
                  static_cast<std::size_t>(store.fieldLengthLimits[static_cast<std::size_t>(f)]))
            << c.name << " field " << f;
    }
  }
}

}  // namespace lorvik::collector
