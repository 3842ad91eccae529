// Title choice and publish-time reading.
#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <string>

#include "local_time_text.h"
#include "main_text_selection.h"
#include "page_document.h"
#include "publish_time.h"
#include "scan_date.h"
#include "title_extraction.h"
#include "test_encoding.h"

namespace lorvik::shp {
namespace {

// The size is narrowed to int32_t, so a page must stay under 2 GiB.
PageDocument document(const std::string& page) {
  return PageDocument(page.data(), static_cast<int32_t>(page.size()), nullptr);
}

struct TitleCase {
  const char* what;
  std::string page;
  std::string title;
};

// googletest finds this by the argument's type and prints the parameter with it; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.what; }

class TitleCases : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleCases, Chosen) {
  PageDocument doc = document(GetParam().page);
  EXPECT_EQ(title(doc), GetParam().title) << GetParam().what;
}

// Exactly 20 bytes, so 62.5 % of it is 12.5: a 12-byte heading falls short and a 13-byte heading
// passes. Another length would move that border.
const std::string kTitle20 = "Twenty byte title!!!";

// Against the 10-byte "Page title" the limit is 6.25 bytes. The 19-byte linked heading and the
// 24-byte h4 both exceed it, so only the link and the tag name rule them out. "Heading", with 7
// bytes, would be long enough against "Real title" too; it loses because it stands before the
// title.
INSTANTIATE_TEST_SUITE_P(
    Pages, TitleCases,
    testing::Values(
        TitleCase{"12-byte heading is under 62.5 % of a 20-byte title",
                  "<title>" + kTitle20 + "</title><body><h1>Twelve bytes</h1>", kTitle20},
        TitleCase{"13-byte heading replaces a 20-byte title",
                  "<title>" + kTitle20 + "</title><body><h1>Thirteen byte</h1>", "Thirteen byte"},
        TitleCase{"a heading before the title is replaced by it", "<h2>Heading</h2><title>Real title</title>",
                  "Real title"},
        TitleCase{"a short heading is passed over for a later long one",
                  "<title>" + kTitle20 + "</title><h3>Short</h3><h1>A long enough heading</h1>",
                  "A long enough heading"},
        TitleCase{"only the first long heading counts",
                  "<title>" + kTitle20 + "</title><h2>First long heading</h2><h1>Second long heading</h1>",
                  "First long heading"},
        TitleCase{"inline tags stay inside the title", "<title>A <b>bold</b> title</title><p>x</p>",
                  "A bold title"},
        TitleCase{"a link inside the heading hides it",
                  "<title>Page title</title><h1><a href=\"/\">Linked heading text</a></h1>", "Page title"},
        TitleCase{"h4 is no heading", "<title>Page title</title><h4>A much longer h4 heading</h4>",
                  "Page title"},
        TitleCase{"no title", "<p>nothing</p>", ""}));

struct DateCase {
  std::string text;
  std::optional<std::tuple<int, int, int, int, int, int>> date;
};

void PrintTo(const DateCase& c, std::ostream* out) { *out << to_utf8(c.text); }

class DateCases : public testing::TestWithParam<DateCase> {};

TEST_P(DateCases, Scanned) {
  const auto found = scanDate(GetParam().text);
  const std::string shown = to_utf8(GetParam().text);
  // This must stop the test on a mismatch: the lines below dereference both optionals, and the
  // return covers only the case where both are empty.
  ASSERT_EQ(found.has_value(), GetParam().date.has_value()) << shown;
  if (!found) return;
  EXPECT_EQ(std::make_tuple(found->year, found->month, found->day, found->hour, found->minute, found->second),
            *GetParam().date)
      << shown;
}

using D = std::tuple<int, int, int, int, int, int>;

// A missing time counts as 00:00:00, and the two-digit year 09 gives 2009. PM adds 12 to 3:20 and
// leaves 12:20 as it is. Month 13, day 32, hour 24 or a bare 1234 after the date loses the whole
// date, not just the bad part. The texts with a NUL state their length (2 + 16 = 18 and 15 + 2 + 3
// = 20), since they would otherwise end there. The first of them is split so that \0 does not take
// the digits 20 as octal.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateCases,
    testing::Values(DateCase{"2010-12-25 10:30:15", D{2010, 12, 25, 10, 30, 15}},
                    DateCase{to_gbk("2010年12月25日 10时30分"), D{2010, 12, 25, 10, 30, 0}},
                    DateCase{to_gbk("2010年12月25日10点30分"), D{2010, 12, 25, 10, 30, 0}},
                    DateCase{"12/25/2010", D{2010, 12, 25, 0, 0, 0}},
                    DateCase{"09-12-25", D{2009, 12, 25, 0, 0, 0}},
                    DateCase{"2010.5.6", D{2010, 5, 6, 0, 0, 0}},
                    DateCase{"2010-12-25 3:20 PM", D{2010, 12, 25, 15, 20, 0}},
                    DateCase{"2010-12-25 3:20 pm", D{2010, 12, 25, 15, 20, 0}},
                    DateCase{"2010-12-25 12:20 PM", D{2010, 12, 25, 12, 20, 0}},
                    DateCase{to_gbk("发布时间：2005-03-11 12:12 来源：新华网"), D{2005, 3, 11, 12, 12, 0}},
                    // Seconds taken at the character that stops the scan are kept.
                    DateCase{to_gbk("2010-12-25 10:30:15 编辑：王"), D{2010, 12, 25, 10, 30, 15}},
                    DateCase{to_gbk("2010-12-25 1234 次浏览"), std::nullopt},
                    DateCase{"2010-13-01", std::nullopt}, DateCase{"2010-12-32", std::nullopt},
                    DateCase{"2010-12-25 24:00", std::nullopt}, DateCase{"tel 12345-678", std::nullopt},
                    DateCase{"no date here", std::nullopt},
                    // A lead byte before a NUL or at the end is a character of its own.
                    DateCase{std::string("\x95\0"
                                         "2010-12-25 10:30",
                                         18),
                             D{2010, 12, 25, 10, 30, 0}},
                    DateCase{std::string("2010-12-25 3:20\x95\0 PM", 20), D{2010, 12, 25, 15, 20, 0}},
                    DateCase{"2010-12-25 3:20\x95", D{2010, 12, 25, 3, 20, 0}},
                    DateCase{to_gbk("第3版 2004-10-21"), D{2004, 10, 21, 0, 0, 0}}));

// Ten links, then five long paragraphs of main text, then ten links; the dates go into
// the last link before the main text and into a link far below it.
std::string page_with_dates(const std::string& nearDate, const std::string& farDate) {
  std::string page = "<html><head><title>t</title></head><body>";
  for (int i = 0; i < 10; ++i) {
    page += "<p><a href=\"/" + std::to_string(i) + "\">" +
            (i == 9 ? nearDate : "menu entry " + std::to_string(i)) + "</a></p>";
  }
  for (int i = 0; i < 5; ++i) page += "<p>" + to_gbk("正文段落，") + std::string(250, 'x') + "</p>";
  for (int i = 0; i < 10; ++i) {
    page += "<p><a href=\"/f" + std::to_string(i) + "\">" +
            (i == 8 ? farDate : "footer entry " + std::to_string(i)) + "</a></p>";
  }
  return page + "</body></html>";
}

// The near date is the older one in the first page and the newer one in the second, so choosing by
// age would fail one of them. Both dates stay in timeCandidates after the choice.
TEST(PublishTime, NearestDateToTheMainTextWins) {
  PageDocument doc = document(page_with_dates("2009-01-02 08:00", "2011-05-06 09:10"));
  EXPECT_EQ(time_text(publish_time(doc)), "2009-01-02 08:00:00");
  EXPECT_EQ(doc.timeCandidates.size(), 2u);
  PageDocument swapped = document(page_with_dates("2011-05-06 09:10", "2009-01-02 08:00"));
  EXPECT_EQ(time_text(publish_time(swapped)), "2011-05-06 09:10:00");
}

// The date is made from the current time, 7 * 86400 = 604800 seconds ahead, because a written date
// would one day be past. It stands nearest the main text and still loses; alone on the page it
// gives 0.
TEST(PublishTime, DateAWeekAheadIsNeverChosen) {
  const std::string nextWeek = local_date_text(std::time(nullptr) + 7 * 86400);
  PageDocument doc = document(page_with_dates(nextWeek, "2009-01-02 08:00"));
  EXPECT_EQ(time_text(publish_time(doc)), "2009-01-02 08:00:00");
  PageDocument only = document(page_with_dates(nextWeek, "no date"));
  EXPECT_EQ(publish_time(only), 0);
}

// A result of 0 with timeFound false is how a page without a usable date shows.
TEST(PublishTime, DatesBefore1970AreIgnored) {
  PageDocument doc = document("<body><p>Born 1960-01-01 in a village</p></body>");
  EXPECT_EQ(publish_time(doc), 0);
  EXPECT_FALSE(doc.timeFound);
}

TEST(PublishTime, ComputesTheMainTextFirstAndCaches) {
  PageDocument doc = document(page_with_dates("2009-01-02 08:00", "2011-05-06 09:10"));
  // -2 is the state before the main text has been looked for; publish_time does that itself, as it
  // needs the place to measure from.
  EXPECT_EQ(doc.mainFirstNode, -2);
  const int32_t first = publish_time(doc);
  EXPECT_GE(doc.mainFirstNode, 0);
  EXPECT_TRUE(doc.timeFound);
  EXPECT_EQ(publish_time(doc), first);
  EXPECT_NE(main_text(doc).find(std::string(250, 'x')), std::string::npos);
}

// The upper date is also the older one, so a rule that took the newest date would return 2004 and
// fail.
TEST(PublishTime, WithoutMainTextTheTopmostDateWins) {
  // No body tag: mainFirstNode stays -1, so the date nearest the top is taken.
  PageDocument doc = document("<p>2003-05-29 09:07</p><p>x</p><p>2004-05-29 09:07</p>");
  EXPECT_EQ(time_text(publish_time(doc)), "2003-05-29 09:07:00");
}

}  // namespace
}  // namespace lorvik::shp
