// Repost lists: list pages per engine with their stop rules, rows newest first, the written
// list file and the item's same-news link rewritten to it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <ctime>
#include <string>
#include <vector>

#include "fulltext/article_texts.h"
#include "cut/item_cutting.h"
#include "local_http_server.h"
#include "platform/clock.h"
#include "program_folder.h"
#include "core/process_state.h"
#include "fulltext/repost_list.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

// One row of an engine-1 list page (title-search layout).
std::string engine1_row(int n, int day) {
  // The day is inserted without padding, so it needs two digits to give a well-formed date. The
  // row number is part of the link and identifies the row in the written list.
  return "<li class=\"result title\"><a href=\"http://site" + std::to_string(n) +
         ".example.cn/a.html\">t</a>"
         "<span class=\"c-author\">" +
         test::gbk("新华网") + " 2026-12-" + std::to_string(day) + " 10:00</span></li>\n";
}

std::string engine1_page(int firstRow, int rows) {
  // The padding keeps the page from being too short: a page of very few bytes counts as a failed
  // fetch.
  std::string page = "<html><body>" + std::string(120, ' ');
  // The day runs from 10 to 24 and starts again every 15 rows: row 0 has day 10, row 14 day 24,
  // row 15 day 10 again. The page is therefore not in time order, and the list has to sort it.
  for (int r = 0; r < rows; ++r) page += engine1_row(firstRow + r, 10 + (firstRow + r) % 15);
  return page + "</body></html>";
}

// Sets up one item with a same-news link and count, a temporary program folder and a fixed clock.
// The destructor undoes this in reverse order; the clock must be taken out there, because the
// platform holds a pointer to a member that is about to go.
struct RepostFixture {
  RepostFixture() {
    reset_globals();
    platform::set_clock(&clock);  // the list's December 2026 times lie before the search
    folder.enter();
    task.taskName = test::gbk("交通任务");
    task.searchField = 1;
    engine.engineId = 1;
    engine.TYPENAME = test::gbk("新闻");
    engine.ENGINENAME = test::gbk("测试引擎");
    engine.rules.assign(9, EngineFieldRule{});
    store.items.assign(1, std::vector<std::string>(9));
    auto& fields = store.items[0];
    fields[FIELD_LINK] = "http://a.example.cn/1.html";
    // The slash in the title is there to be dropped from the file name, where it would otherwise
    // start a subfolder.
    fields[FIELD_TITLE] = test::gbk("交通新规/发布：今日起施行");
    // The link is kept as it stands in HTML, with &amp;. The request made from it must carry a
    // plain &.
    fields[FIELD_SAME_NEWS_LINK] = "abc&amp;cl=2";
    fields[FIELD_SAME_NEWS_COUNT] = "95";
  }
  ~RepostFixture() {
    folder.leave();
    platform::set_clock(nullptr);
    reset_globals();
  }
  platform::FakeClock clock{1798761600};  // 2027-01-01 00:00:00 UTC
  TempProgramFolder folder;
  OrigalQueryResult task;
  MemberEngine engine;
  SingleEngineResult store;
};

TEST(RepostList, EngineOneStopsAfterAShortPageAndWritesRowsNewestFirst) {
  std::vector<std::string> requested;
  std::mutex mutex;
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/ns", [&](const httplib::Request& req, httplib::Response& res) {
      {
        // The handler runs on a server thread while the vector belongs to the test, so access is
        // locked.
        std::lock_guard<std::mutex> lock(mutex);
        requested.push_back(req.target);
      }
      const int pn = std::stoi(req.get_param_value("pn"));
      // pn is the number of the first row wanted: 0 brings rows 0 to 29, and 30 brings rows 30 to
      // 39.
      res.set_content(pn == 0 ? engine1_page(0, 30) : engine1_page(30, 10), "text/html");
    });
  });
  RepostFixture f;
  f.engine.PAGERULEHEADER = server.host();
  collect_repost_list(f.task, f.engine, f.store, 0);

  // 95 reposts allow 4 list pages of 30, but the second page brought fewer than 20 rows.
  ASSERT_EQ(requested.size(), 2u);
  EXPECT_EQ(requested[0], "/ns?word=abc&cl=2&pn=0");
  EXPECT_EQ(requested[1], "/ns?word=abc&cl=2&pn=30");
  EXPECT_EQ(processState.WebpageSum, 2);

  const std::string field5 = f.store.items[0][FIELD_SAME_NEWS_LINK];
  EXPECT_EQ(field5, test::gbk("转载文章/交通任务/(95)交通新规发布：今日起施行.xls"));
  // The field holds the path in GBK, but the file has a UTF-8 name on disk, so the field is
  // converted before reading. The field also lacks the leading "result/".
  const std::string list = f.folder.read("result/" + utf8(field5));
  ASSERT_FALSE(list.empty());
  EXPECT_NE(list.find(test::gbk("重复新闻列表")), std::string::npos);
  // 40 rows, newest day first; days 24 appear before days 10.
  std::size_t rows = 0;
  // Each written row carries this attribute once, so counting it counts the rows: 30 from the
  // first page and 10 from the second.
  for (std::size_t at = list.find("height='19'"); at != std::string::npos;
       at = list.find("height='19'", at + 1))
    ++rows;
  EXPECT_EQ(rows, 40u);
  EXPECT_LT(list.find("2026-12-24 10:00:00"), list.find("2026-12-10 10:00:00"));
  EXPECT_NE(list.find("site0.example.cn/a.html"), std::string::npos);
  EXPECT_NE(list.find(test::gbk("新华网")), std::string::npos);
}

// List pages mostly link their rows site-relative: the list file holds addresses that open.
TEST(RepostList, RowLinksAreAbsoluteAddresses) {
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/ns", [&](const httplib::Request&, httplib::Response& res) {
      std::string page = "<html><body>" + std::string(120, ' ');
      for (const char* link : {"/same?id=1", "//other.example.cn/b.html", "http://site.example.cn/c.html"})
        page += "<li class=\"result title\"><a href=\"" + std::string(link) +
                "\">t</a><span class=\"c-author\">" + gbk("新华网") + " 2026-12-20 10:00</span></li>\n";
      res.set_content(page + "</body></html>", "text/html");
    });
  });
  RepostFixture f;
  f.engine.PAGERULEHEADER = server.host();
  collect_repost_list(f.task, f.engine, f.store, 0);
  const std::string list = f.folder.read("result/" + utf8(f.store.items[0][FIELD_SAME_NEWS_LINK]));
  EXPECT_NE(list.find("<a href=\"http://" + server.host() + "/same?id=1\">"), std::string::npos) << list;
  EXPECT_NE(list.find("<a href=\"http://other.example.cn/b.html\">"), std::string::npos);
  EXPECT_NE(list.find("<a href=\"http://site.example.cn/c.html\">"), std::string::npos);
  // This also covers links that start with two slashes.
  EXPECT_EQ(list.find("href=\"/"), std::string::npos);
}

int list_rows(const std::string& list) {
  int rows = 0;
  for (std::size_t at = list.find("height='19'"); at != std::string::npos;
       at = list.find("height='19'", at + 1))
    ++rows;
  return rows;
}

TEST(RepostList, AListWrittenAgainKeepsTheRowsItHeld) {
  // Counts requests over both collections. The first collection needs two, so from the third
  // request on the server sends the one-character page.
  std::atomic<int> calls{0};
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/ns", [&](const httplib::Request& req, httplib::Response& res) {
      // The first list is whole; later fetches of it fail (a short page).
      const int pn = std::stoi(req.get_param_value("pn"));
      if (calls++ < 2)
        res.set_content(pn == 0 ? engine1_page(0, 30) : engine1_page(30, 10), "text/html");
      else
        res.set_content("x", "text/html");
    });
  });
  RepostFixture f;
  f.engine.PAGERULEHEADER = server.host();
  collect_repost_list(f.task, f.engine, f.store, 0);
  const std::string path = "result/" + utf8(f.store.items[0][FIELD_SAME_NEWS_LINK]);
  const std::string first = f.folder.read(path);
  ASSERT_EQ(list_rows(first), 40);

  // The first call replaced this field with the path of the file. The original link has to be put
  // back, or the second call would use that path as its query.
  f.store.items[0][FIELD_SAME_NEWS_LINK] = "abc&amp;cl=2";
  collect_repost_list(f.task, f.engine, f.store, 0);
  EXPECT_EQ("result/" + utf8(f.store.items[0][FIELD_SAME_NEWS_LINK]), path);
  const std::string second = f.folder.read(path);
  EXPECT_EQ(list_rows(second), 40);
  // Rows 0 and 17 came from the first list page and row 39 from the second, so rows of both pages
  // are shown to survive.
  for (int n : {0, 17, 39}) {
    const std::string site = "site" + std::to_string(n) + ".example.cn/a.html";
    EXPECT_NE(second.find(site), std::string::npos) << site;
  }
  // Rows keep their search time and order: the file is the same.
  EXPECT_EQ(second, first);
}

TEST(RepostList, CountAndTitleFromThePageNeverLeaveTheTaskFolder) {
  // The names show what is taken out. "../../../x" loses its slashes and keeps six dots, so it can
  // no longer climb out of the folder. The lone byte \x81, the slash, the tab and the line break
  // vanish from the second title, leaving "abcd". The third loses its line break in the count, and
  // its escape character and slash in the title.
  struct Case {
    std::string count, title, name;
  } cases[] = {
      {"../../../x", "t", "(......x)t.xls"},
      {"5", "a\x81/b\tc\nd", "(5)abcd.xls"},
      {"5\n", "\x1B[2J/..", "(5)[2J...xls"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RepostFixture f;
    f.engine.engineId = 50;  // one list page, the same-news link itself
    f.engine.CYCLETAG = "<li>";
    // No server is needed: the fetch fails, but the list file is still written, and its name is
    // what matters here.
    f.engine.PAGERULEHEADER = "127.0.0.1:" + std::to_string(unused_port());
    f.store.items[0][FIELD_SAME_NEWS_COUNT] = c.count;
    f.store.items[0][FIELD_TITLE] = c.title;
    collect_repost_list(f.task, f.engine, f.store, 0);
    EXPECT_EQ(f.store.items[0][FIELD_SAME_NEWS_LINK], gbk("转载文章/交通任务/") + c.name);
    EXPECT_TRUE(f.folder.exists("result/转载文章/交通任务/" + c.name));
  }
}

TEST(RepostList, FailedListPageGivesAFileWithoutRows) {
  RepostFixture f;
  f.engine.engineId = 50;  // one list page, the same-news link itself
  f.engine.CYCLETAG = "<li>";
  f.engine.PAGERULEHEADER = "127.0.0.1:" + std::to_string(unused_port());
  f.store.items[0][FIELD_SAME_NEWS_COUNT] = "3";
  collect_repost_list(f.task, f.engine, f.store, 0);
  // The page is counted although its fetch failed.
  EXPECT_EQ(processState.WebpageSum, 1);
  const std::string list = f.folder.read("result/" + utf8(f.store.items[0][FIELD_SAME_NEWS_LINK]));
  EXPECT_NE(list.find(test::gbk("重复新闻列表")), std::string::npos);
  EXPECT_EQ(list.find("height='19'"), std::string::npos);
}

// The inode changes when a new file takes the place of the old one, and the modification time when
// the same file is written again. Together they show either kind of rewrite.
struct FileState {
  ino_t inode = 0;
  std::time_t modified = 0;
};

FileState file_state(const std::string& path) {
  struct stat st {};
  // A function that returns a value cannot use ASSERT_EQ, which returns without one. After a
  // failed stat the check is reported and the zeroed struct gives a zero state.
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return {st.st_ino, st.st_mtim.tv_sec};
}

// Two lists written in one batch, then collected again an hour later: the list whose rows are
// the same keeps its file (inode, modification time and bytes, its first search time
// included); the list whose rows changed is replaced.
TEST(RepostList, UnchangedListKeepsItsFileAndChangedListIsRewritten) {
  // Atomic because the test changes it while the server's threads may read it.
  std::atomic<int> changedDay{20};
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/ns", [&](const httplib::Request& req, httplib::Response& res) {
      std::string page = "<html><body>" + std::string(120, ' ');
      // The word tells the two lists apart: the first item's link asks for "abc", the second for
      // "def", and just the second list follows changedDay.
      const bool changing = req.get_param_value("word") == "def";
      for (int r = 0; r < 3; ++r)
        page += "<li class=\"result title\"><a href=\"http://s" + std::to_string(r) +
                ".example.cn/a.html\">t</a><span class=\"c-author\">" + gbk("新华网") + " 2026-12-" +
                std::to_string(changing ? changedDay.load() : 12) + " 10:0" + std::to_string(r) +
                "</span></li>\n";
      res.set_content(page + "</body></html>", "text/html");
    });
  });
  RepostFixture f;
  f.engine.PAGERULEHEADER = server.host();
  // The second item starts as a copy. It gets its own title because count and title make up the
  // file name, and with equal ones both lists would land in one file.
  f.store.items.push_back(f.store.items[0]);
  f.store.items[0][FIELD_SAME_NEWS_COUNT] = "3";
  f.store.items[1][FIELD_SAME_NEWS_COUNT] = "3";
  f.store.items[1][FIELD_TITLE] = gbk("另一条新闻");
  f.store.items[1][FIELD_SAME_NEWS_LINK] = "def";
  // Saved up front, since writing the lists replaces the links in the items.
  const std::vector<std::string> sameLinks = {f.store.items[0][FIELD_SAME_NEWS_LINK], "def"};

  // add gathers the list of each item, and write then stores them in one go and returns how many
  // files it wrote. The links are restored first, so that the function can run twice.
  auto collect_both = [&]() {
    RepostLists lists;
    for (int item = 0; item < 2; ++item) {
      f.store.items[static_cast<std::size_t>(item)][FIELD_SAME_NEWS_LINK] =
          sameLinks[static_cast<std::size_t>(item)];
      lists.add(f.task, f.engine, f.store, item);
    }
    return lists.write(f.store);
  };
  ASSERT_EQ(collect_both(), 2);
  std::vector<std::string> paths, firstTexts;
  std::vector<FileState> before;
  for (int item = 0; item < 2; ++item) {
    const std::string link = f.store.items[static_cast<std::size_t>(item)][FIELD_SAME_NEWS_LINK];
    ASSERT_EQ(link.rfind(gbk("转载文章/交通任务/(3)"), 0), 0u) << utf8(link);
    paths.push_back(f.folder.file("result/" + utf8(link)));
    firstTexts.push_back(f.folder.read("result/" + utf8(link)));
    ASSERT_NE(firstTexts.back().find("2026-12-"), std::string::npos);
    // An old modification time shows a rewrite even within the same second.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, paths.back().c_str(), times, 0), 0);
    before.push_back(file_state(paths.back()));
  }

  // The later clock would show in the file if an unchanged list were written again with a new
  // search time.
  f.clock.current += 3600;  // a later search time
  changedDay = 21;
  // Both lists are fetched again, but only the one with new days is written.
  EXPECT_EQ(collect_both(), 1);
  for (int item = 0; item < 2; ++item)
    EXPECT_EQ(
        f.folder.file("result/" + utf8(f.store.items[static_cast<std::size_t>(item)][FIELD_SAME_NEWS_LINK])),
        paths[static_cast<std::size_t>(item)]);

  const FileState unchanged = file_state(paths[0]);
  EXPECT_EQ(unchanged.inode, before[0].inode);
  EXPECT_EQ(unchanged.modified, before[0].modified);
  EXPECT_EQ(f.folder.read("result/" + utf8(f.store.items[0][FIELD_SAME_NEWS_LINK])), firstTexts[0]);

  const FileState changed = file_state(paths[1]);
  EXPECT_NE(changed.modified, before[1].modified);
  const std::string changedText = f.folder.read("result/" + utf8(f.store.items[1][FIELD_SAME_NEWS_LINK]));
  EXPECT_NE(changedText, firstTexts[1]);
  EXPECT_NE(changedText.find("2026-12-21 10:00:00"), std::string::npos);
  // The rows have the same links on both days, so the new time takes the place of the old one and
  // no second row is added.
  EXPECT_EQ(changedText.find("2026-12-20 10:00:00"), std::string::npos);
}

// Two items of one call whose lists have the same file name: as when each was written in turn,
// the file holds the rows of the later one, and both items link it.
TEST(RepostList, SameFileNameInOneCallKeepsTheLaterList) {
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/ns", [&](const httplib::Request& req, httplib::Response& res) {
      const std::string site = req.get_param_value("word") == "def" ? "later" : "earlier";
      res.set_content("<html><body>" + std::string(120, ' ') +
                          "<li class=\"result title\"><a href=\"http://" + site +
                          ".example.cn/a.html\">t</a><span class=\"c-author\">" + gbk("新华网") +
                          " 2026-12-20 10:00</span></li>\n</body></html>",
                      "text/html");
    });
  });
  RepostFixture f;
  f.engine.PAGERULEHEADER = server.host();
  // Title and count stay equal, which gives both lists the same file name; the links differ, so
  // that their rows can be told apart.
  f.store.items.push_back(f.store.items[0]);
  f.store.items[1][FIELD_SAME_NEWS_LINK] = "def";
  RepostLists lists;
  // The order of these calls decides which list wins, since the one added last is kept. write then
  // returns 1 for two lists, as one file was written.
  lists.add(f.task, f.engine, f.store, 0);
  lists.add(f.task, f.engine, f.store, 1);
  EXPECT_EQ(lists.write(f.store), 1);
  EXPECT_EQ(f.store.items[0][FIELD_SAME_NEWS_LINK], f.store.items[1][FIELD_SAME_NEWS_LINK]);
  const std::string list = f.folder.read("result/" + utf8(f.store.items[1][FIELD_SAME_NEWS_LINK]));
  EXPECT_NE(list.find("http://later.example.cn/a.html"), std::string::npos) << list;
  EXPECT_EQ(list.find("earlier.example.cn"), std::string::npos);
}

TEST(RepostList, OnlyCountsAboveOneGetAList) {
  std::atomic<int> listRequests{0};
  LocalHttpServer server([&](httplib::Server& s) {
    s.Get("/same", [&](const httplib::Request&, httplib::Response& res) {
      ++listRequests;
      res.set_content(std::string(200, ' '), "text/html");
    });
  });
  // "1" and "0" are not above one and "x" is not a number, so these three must cause no list
  // request; "2" must cause one.
  for (const char* count : {"1", "x", "0", "2"}) {
    RepostFixture f;
    f.engine.engineId = 9;
    f.engine.USESECONDSEARCH = 1;
    f.engine.CYCLETAG = "<div class=\"r\">";
    f.engine.PAGERULEHEADER = server.host();
    // The row index is the field the rule fills. Row 5 finds the same-news link and row 8 its
    // count, the two values this test depends on; empty pairs leave a field without a rule.
    const char* rules[9][2] = {{"<a href=\"", "\""},
                               {"<h3>", "</h3>"},
                               {"", ""},
                               {"", ""},
                               {"", ""},
                               {"<a class=\"same\" href=\"", "\""},
                               {"", ""},
                               {"", ""},
                               {"<b>", "</b>"}};
    for (int i = 0; i < 9; ++i) {
      f.engine.rules[static_cast<std::size_t>(i)].BEGINTAG = rules[i][0];
      f.engine.rules[static_cast<std::size_t>(i)].ENDTAG = rules[i][1];
    }
    // The fixture's ready-made item is dropped, because here the item has to come from cutting the
    // page.
    f.store = SingleEngineResult{};
    f.store.itemCapacity = 100;
    f.task.collectionPeriod = 864000000;
    // The task is new in each round and so are its dictionaries, so the same link and title are
    // not taken for a repeat from the round before.
    Init_one_Dictionnary(f.task.linkDictionary, kDictionarySize);
    Init_one_Dictionnary(f.task.titleDictionary, kDictionarySize);
    f.store.pages.push_back(
        std::string(150, ' ') + "<div class=\"r\"><a href=\"http://x.example.cn/1.html\"></a><h3>" +
        test::gbk("标题文字") + "</h3><a class=\"same\" href=\"/same?id=1\"></a><b>" + count + "</b></div>");
    f.store.pageSiteIndex.push_back(0);
    // The server and its counter live through all four rounds, so the check compares the
    // difference and not the total.
    const int before = listRequests;
    // collect_repost_list is handed over as a callback, so this run covers the decision made while
    // cutting, which a direct call would pass by.
    cut_result_pages(f.task, f.engine, f.store, collect_repost_list);
    // The item is kept whatever its count says; the count decides only whether a list is fetched.
    ASSERT_EQ(f.store.itemCount, 1) << count;
    EXPECT_EQ(listRequests - before, std::string(count) == "2" ? 1 : 0) << count;
  }
}

}  // namespace

}  // namespace lorvik::collector
