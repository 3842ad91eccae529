// The pages of the demo engine, cut with the demo engine's own field rules.
#include <gtest/gtest.h>

#include <set>

#include "demo_cutting.h"
#include "demo_items.h"
#include "demo_pages.h"
#include "program_folder.h"
#include "util/string_helpers.h"

namespace lorvik::demo {

using namespace lorvik::test;

namespace {

const std::time_t kNow = 1798705800;  // a fixed moment, so pages compare byte for byte

// The defaults give the tests one common seed and no body-only word, so a test names only the
// setting it is about.
demo::DemoSettings settings(std::uint64_t seed = 7, const std::string& bodyWord = "") {
  lorvik::demo::DemoSettings s;
  s.seed = seed;
  s.bodyOnlyWord = bodyWord;
  return s;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Empty text does not count as digits, so a field that was not cut fails here too.
bool all_digits(const std::string& text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

std::string token_of(const std::string& link) {
  std::size_t a = link.find("/a/") + 3;
  return link.substr(a, link.find(".html") - a);
}

}  // namespace

TEST(DemoResultPage, ItemsCarryEveryFieldWithinTheCollectorsLimits) {
  const std::string query = test::gbk("新能源 汽车");
  std::string page = lorvik::demo::result_page(settings(), query, false, 0, kNow);
  EXPECT_GT(page.size(), 100u);
  EXPECT_TRUE(contains(page, "charset=gbk"));
  auto items = cut_items(page);
  ASSERT_EQ(items.size(), 10u);
  // Upper limits in bytes of GBK text, in the order of the Field enum from kLink to kReplies.
  // kSameCount has no limit here, which is why the first loop below ends at 8 and the second at 9.
  const std::size_t limits[] = {500, 2000, 3000, 100, 200, 500, 50, 50};
  for (const auto& item : items) {
    for (std::size_t f = 0; f < 8; ++f) EXPECT_LE(item[f].size(), limits[f]) << f;
    for (std::size_t f = 0; f < 9; ++f)
      EXPECT_FALSE(item[f].empty()) << "field " << f << " of " << item[kLink];
    // rfind from position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(item[kLink].rfind("http://127.0.0.1:18765/a/", 0), 0u) << item[kLink];
    EXPECT_FALSE(contains(item[kLink], "index."));
    EXPECT_NE(item[kLink].back(), '/');
    EXPECT_TRUE(contains(item[kTitle], test::gbk("新能源"))) << utf8(item[kTitle]);
    EXPECT_TRUE(contains(item[kTitle], test::gbk("汽车"))) << utf8(item[kTitle]);
    EXPECT_TRUE(contains(item[kSummary], test::gbk("新能源")));
    // The article link and the same-news link of an item carry the same token, so either one leads
    // back to the same item.
    EXPECT_EQ(item[kSameLink], "/same?id=" + token_of(item[kLink]));
    EXPECT_TRUE(all_digits(item[kClicks]));
    EXPECT_TRUE(all_digits(item[kReplies]));
    EXPECT_TRUE(all_digits(item[kSameCount]));
    // The first byte of a two-byte GBK character is above 0x80, while ASCII stays below it. The
    // cast matters because a plain char may be signed and would then compare as negative.
    EXPECT_GE(static_cast<unsigned char>(item[kSource][0]), 0x80) << "a Chinese site name";
  }
}

// Four pages give forty items, enough for both kinds to turn up. The conditional below picks one
// of the two counters, and that counter is incremented.
TEST(DemoResultPage, SameNewsCountsAreOneForSomeItemsAndMoreForOthers) {
  int ones = 0, more = 0;
  for (int page = 0; page < 4; ++page) {
    for (const auto& item :
         cut_items(lorvik::demo::result_page(settings(), test::gbk("水价"), false, page, kNow)))
      (std::stoi(item[kSameCount]) == 1 ? ones : more)++;
  }
  EXPECT_GT(ones, 0);
  EXPECT_GT(more, 0);
}

// The site: part must steer the links without leaking into the headlines, which may carry only the
// remaining search word.
TEST(DemoResultPage, SiteQueryGivesLinksOnThatSite) {
  auto items = cut_items(
      lorvik::demo::result_page(settings(), test::gbk("site:news.example.com 地铁"), true, 1, kNow));
  ASSERT_EQ(items.size(), 10u);
  for (const auto& item : items) {
    EXPECT_TRUE(contains(item[kLink], "news.example.com")) << item[kLink];
    EXPECT_TRUE(contains(item[kTitle], test::gbk("地铁")));
    EXPECT_FALSE(contains(item[kTitle], "site:"));
  }
}

// The query is echoed into the page, so its angle brackets and quotes have to arrive as entities.
// The ten items at the end show that the echoed text does not disturb the cutting either.
TEST(DemoResultPage, QueryTextIsEscapedInTheMarkup) {
  std::string page = lorvik::demo::result_page(settings(), "<b>\"x\"", false, 0, kNow);
  EXPECT_FALSE(contains(page, "<b>\"x\""));
  EXPECT_TRUE(contains(page, "&lt;b&gt;&quot;x&quot;"));
  EXPECT_EQ(cut_items(page).size(), 10u);
}

TEST(DemoResultPage, IdsAreDeterministicPerSeedAndDistinctAcrossPagesAndFields) {
  const std::string query = test::gbk("住房公积金");
  std::set<std::string> links, titles;
  for (bool full : {false, true}) {
    for (int page = 0; page < 4; ++page) {
      std::string first = lorvik::demo::result_page(settings(7), query, full, page, kNow);
      // The page is built a second time from the same arguments and must match byte for byte. This
      // holds only because kNow is fixed, since item times depend on it.
      EXPECT_EQ(first, lorvik::demo::result_page(settings(7), query, full, page, kNow))
          << "same seed, same page";
      auto items = cut_items(first);
      auto other = cut_items(lorvik::demo::result_page(settings(8), query, full, page, kNow));
      // The sizes must agree before the loop below uses one index for both lists.
      ASSERT_EQ(items.size(), other.size());
      for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_NE(items[i][kLink], other[i][kLink]) << "another seed, other ids";
        links.insert(items[i][kLink]);
        // Headlines are collected for one of the two field modes only, so a headline that comes up
        // again in the other mode is no failure.
        if (!full) titles.insert(items[i][kTitle]);
      }
    }
  }
  // Two field modes with four pages of ten items make 2 * 4 * 10 = 80 links. A set drops
  // duplicates, so one repeated link would leave 79. The titles come from one mode, hence 4 * 10 =
  // 40.
  EXPECT_EQ(links.size(), 80u);
  EXPECT_EQ(titles.size(), 40u) << "no headline twice among a query's results";
}

// Pages 0 to 3 hold ten items each. Page 4, page 9 and a negative page still answer with a whole
// GBK page, only without items, so the caller sees an end of results and not an error.
TEST(DemoResultPage, PagesPastTheEndHaveNoItems) {
  struct Case {
    int page;
    std::size_t items;
  } cases[] = {{0, 10}, {3, 10}, {4, 0}, {9, 0}, {-1, 0}};
  for (const Case& c : cases) {
    std::string page = lorvik::demo::result_page(settings(), test::gbk("教育"), false, c.page, kNow);
    EXPECT_GT(page.size(), 100u);
    EXPECT_TRUE(contains(page, "charset=gbk"));
    EXPECT_EQ(cut_items(page).size(), c.items) << "page " << c.page;
  }
  EXPECT_TRUE(cut_items(lorvik::demo::result_page(settings(), "", false, 0, kNow)).empty())
      << "no query, no items";
}

TEST(DemoRepostPage, ListsSameCountRowsWithLinkSourceAndTime) {
  bool sawList = false;
  for (const auto& item :
       cut_items(lorvik::demo::result_page(settings(), test::gbk("医保"), false, 0, kNow))) {
    const int count = std::stoi(item[kSameCount]);
    // What follows the prefix is the token that repost_page takes.
    std::string token = item[kSameLink].substr(std::string("/same?id=").size());
    auto page = lorvik::demo::repost_page(settings(), token, kNow);
    ASSERT_TRUE(page.has_value());
    auto rows = cut_items(*page);
    // The list has as many rows as the item's count says, so a count of 1 still means one row. It
    // is an ASSERT because the checks below would say little about a list of the wrong length.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(count));
    std::set<std::string> links;
    for (const auto& row : rows) {
      // The collector keeps a repost row only when these three are shorter than 100 bytes.
      for (Field f : {kLink, kSource, kTime}) {
        EXPECT_FALSE(row[f].empty());
        EXPECT_LT(row[f].size(), 100u);
      }
      EXPECT_NE(row[kSource], item[kSource]) << "reposts come from other sites";
      links.insert(row[kLink]);
    }
    // No two reposts of an item share a link, as the set would then be smaller than the list.
    EXPECT_EQ(links.size(), rows.size());
    sawList = sawList || count > 1;
  }
  // Without this the test would also pass if each item had a count of 1 and no longer list was
  // ever looked at.
  EXPECT_TRUE(sawList);
  EXPECT_FALSE(lorvik::demo::repost_page(settings(), "000000000000-t0-0-", kNow).has_value());
}

TEST(DemoArticlePage, HasArticleStructureAndTheQueryWords) {
  auto items = cut_items(lorvik::demo::result_page(settings(), test::gbk("垃圾分类"), false, 2, kNow));
  ASSERT_FALSE(items.empty());
  for (const auto& item : items) {
    // The article is asked for by token alone, with neither the query nor the page number. The
    // headline and source it shows must therefore follow from the token and the settings, and
    // agree with the result page. The 0 is the repost number.
    auto page = lorvik::demo::article_page(settings(), token_of(item[kLink]), 0, kNow);
    ASSERT_TRUE(page.has_value());
    EXPECT_GE(page->size(), 3000u);
    EXPECT_LE(page->size(), 15000u);
    EXPECT_TRUE(contains(*page, "charset=gbk"));
    EXPECT_TRUE(contains(*page, "<h1>" + item[kTitle] + "</h1>"));
    EXPECT_TRUE(contains(*page, "<span class=\"date\">"));
    EXPECT_TRUE(contains(*page, test::gbk("来源：") + item[kSource]));
    for (const char* part : {"<div class=\"nav\">", "<div class=\"related\">", "<div class=\"footer\">"})
      EXPECT_TRUE(contains(*page, part)) << part;
    std::size_t paragraphs = 0;
    // Moving on by one character from each hit is enough to find the next "<p>" and not the same
    // one again.
    for (std::size_t p = page->find("<p>"); p != std::string::npos; p = page->find("<p>", p + 1))
      ++paragraphs;
    EXPECT_GE(paragraphs, 5u);
  }
}

TEST(DemoArticlePage, DatelineIsTheItemsTimeInAFormTheMainTextReaderKnows) {
  int chinese = 0, dashed = 0;
  for (int page = 0; page < 2; ++page) {
    for (const auto& item : lorvik::demo::result_items(settings(), test::gbk("停车"), false, page, kNow)) {
      std::string text = *lorvik::demo::article_page(settings(), item.token, 0, kNow);
      // 19 is the length of the opening span tag, so at points to the first character of the
      // dateline.
      std::size_t at = text.find("<span class=\"date\">") + 19;
      std::string dateline = text.substr(at, text.find("</span>", at) - at);
      // An article may use either form, but whichever it uses must give exactly the item's own
      // moment. The two counters make sure that both forms occur among the twenty items.
      if (dateline == lorvik::demo::chinese_dateline(item.time.instant)) {
        ++chinese;
      } else {
        EXPECT_EQ(dateline, lorvik::demo::dashed_dateline(item.time.instant));
        ++dashed;
      }
    }
  }
  EXPECT_GT(chinese, 0);
  EXPECT_GT(dashed, 0);
}

TEST(DemoArticlePage, BodyOnlyWordStandsOnlyInTheBody) {
  const std::string word = test::gbk("苔藓计划");
  for (int page = 0; page < 4; ++page) {
    std::string results = lorvik::demo::result_page(settings(7, word), test::gbk("电价"), true, page, kNow);
    // The result pages must not show the word, so that it can be found only by reading the article
    // itself.
    EXPECT_FALSE(contains(results, word));
    for (const auto& item : cut_items(results)) {
      std::string article = *lorvik::demo::article_page(settings(7, word), token_of(item[kLink]), 0, kNow);
      std::size_t bodyStart = article.find("<div class=\"content\">");
      std::size_t bodyEnd = article.find("<div class=\"editor\">");
      ASSERT_NE(bodyStart, std::string::npos);
      // The article is split at the content and editor blocks. The word has to be in the middle
      // piece and must be absent from the two outer pieces, which are joined for a single search.
      std::string body = article.substr(bodyStart, bodyEnd - bodyStart);
      EXPECT_TRUE(contains(body, word));
      EXPECT_FALSE(contains(article.substr(0, bodyStart) + article.substr(bodyEnd), word));
    }
  }
  // The same seed and query as above, with the option left out, show that the word comes from the
  // option and not from the generated text.
  std::string plain = *lorvik::demo::article_page(
      settings(7), lorvik::demo::result_items(settings(7), test::gbk("电价"), true, 0, kNow)[0].token, 0,
      kNow);
  EXPECT_FALSE(contains(plain, word)) << "without the option the word appears nowhere";
}

// A token is valid only under the seed that produced it: the one made with seed 7 opens an article
// there and gives nothing with seed 8.
TEST(DemoArticlePage, RefusesTokensOfAnotherSeedAndMalformedOnes) {
  std::string token = lorvik::demo::result_items(settings(7), test::gbk("电价"), false, 0, kNow)[0].token;
  EXPECT_TRUE(lorvik::demo::article_page(settings(7), token, 0, kNow).has_value());
  EXPECT_FALSE(lorvik::demo::article_page(settings(8), token, 0, kNow).has_value());
  // These go from an empty token to ones that differ in a single part, such as q in place of t, no
  // digit after the t, or zz at the end. Each must give an empty optional, not an exception or a
  // made-up article.
  for (const char* bad :
       {"", "x", "abc-t0-0", "0123456789ab-q0-0-", "0123456789ab-t0-0-zz", "0123456789ab-t-0-"})
    EXPECT_FALSE(lorvik::demo::article_page(settings(7), bad, 0, kNow).has_value()) << bad;
  EXPECT_FALSE(lorvik::demo::article_page(settings(7), token, 99, kNow).has_value()) << "no such repost";
}

}  // namespace lorvik::demo
