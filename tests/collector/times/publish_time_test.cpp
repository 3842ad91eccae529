#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <ctime>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "times/publish_time.h"
#include "times/publish_time_reading.h"
#include "times/time_text_parser.h"
#include "china_clock_fixture.h"
#include "fixed_clock.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "time_text.h"

namespace lorvik::collector {

namespace {

struct Case {
  int engineId;
  const char* raw;  // UTF-8 here, GBK when handed over
  const char* expected;
};

// Now (the search) is 2013-03-02 08:05:03 in China Standard Time.
// A text that states no time is unknown: the empty text.
constexpr const char* kUnknown = "";

const Case kCases[] = {
    // Engines without a rule of their own.
    {0, "2012-3-5 8:07", "2012-03-05 08:07:00"},
    {0, "12-03-05 08:07", "2012-03-05 08:07:00"},
    {0, "2012/03/05 08:07:09", "2012-03-05 08:07:09"},
    {0, "2012/3/5 8:07", "2012-03-05 08:07:00"},
    {0, "12-3-5 8:07:09", "2012-03-05 08:07:09"},  // a two-digit year first, as Chinese pages write it
    {0, "前天 09:30", "2013-02-28 09:30:00"},
    {0, "5分钟前", "2013-03-02 08:00:03"},
    {0, "3小时前", "2013-03-02 05:05:03"},
    {0, "12天前", "2013-02-18 08:05:03"},
    {0, "10:30", "2013-03-01 10:30:00"},  // still to come today: yesterday's
    {0, "07:30", "2013-03-02 07:30:00"},
    {0, "发布于 2012-03-05 08:07:09 来源", "2012-03-05 08:07:09"},
    {0, "2013-02-29 10:00:00", kUnknown},  // no 29 February in 2013
    {0, "2012-02-29 10:00:00", "2012-02-29 10:00:00"},
    {0, "20120305080709", "2012-03-05 08:07:09"},
    {0, "991231235959", "1999-12-31 23:59:59"},  // not a valid YYYYMMDDhhmm, so YYMMDDhhmmss
    {0, "yesterday", kUnknown},
    {0, "", kUnknown},
    {99, "2012-03-05", "2012-03-05 00:00:00"},  // a stated date needs no rule of the engine
    // Engine-specific rules.
    {1, "abc2012-03-05 08:07:09", "2012-03-05 08:07:09"},
    {2, "3小时前", "2013-03-02 05:05:03"},
    {2, "12小时前", "2013-03-01 20:05:03"},
    {2, "1天前", "2013-03-01 08:05:03"},
    {2, "2012-03-05", "2012-03-05 00:00:00"},
    {3, "30秒前", "2013-03-02 08:04:33"},
    {3, "10分钟前", "2013-03-02 07:55:03"},
    {3, "2012-03-05 08:07", "2012-03-05 08:07:00"},
    {5, "2012-03-05 08:07", "2012-03-05 08:07:00"},
    {6, "5分钟前", "2013-03-02 08:00:03"},
    {6, "1天前", "2013-03-01 08:05:03"},
    {8, "2天前", "2013-02-28 08:05:03"},
    {8, "3天前", "2013-02-27 08:05:03"},
    {8, "2小时前", "2013-03-02 06:05:03"},
    {8, "2012-03-05", "2012-03-05 00:00:00"},
    {10, "3月5日", "2012-03-05 00:00:00"},  // without a year: the last 5 March before now
    {10, "2012年3月5日", "2012-03-05 00:00:00"},
    {10, "7小时前", "2013-03-02 01:05:03"},
    {11, "2012-03-05", "2012-03-05 00:00:00"},
    {12, "新浪网 3小时前", "2013-03-02 05:05:03"},
    {12, "来源 2012-03-05", "2012-03-05 00:00:00"},
    {15, "1331000000", "2012-03-06 10:13:20"},
    {19, "1362182703", "2013-03-02 08:05:03"},
    {17, "今天 10:30", "2013-03-02 08:05:03"},  // later than the search: the search time
    {17, "今天 07:10", "2013-03-02 07:10:00"},
    {17, "3月5日 10:30", "2012-03-05 10:30:00"},
    {17, "8分钟前", "2013-03-02 07:57:03"},
    {20, "刚刚", "2013-03-02 08:05:03"},
    {20, "今天 10:30", "2013-03-02 08:05:03"},
    {20, "昨天 10:30", "2013-03-01 10:30:00"},
    {20, "3月5日 10:30", "2012-03-05 10:30:00"},
    {20, "3月1日 10:30", "2013-03-01 10:30:00"},
    {21, "3 天前", "2013-02-27 08:05:03"},
    {21, "20分钟前", "2013-03-02 07:45:03"},
    {21, "分钟前", "2013-03-02 08:05:03"},  // no count: 0 units
    {21, "2012-03-05", "2012-03-05 00:00:00"},
    // Forms that used to come out as today or now.
    {21, "2012年05月27日 14:20", "2012-05-27 14:20:00"},
    {20, "昨天 12:30", "2013-03-01 12:30:00"},
    {8, "100天前", "2012-11-22 08:05:03"},
    {0, "Mar 5, 2012 8:07 pm", "2012-03-05 20:07:00"},
    {0, "2012-03-05T08:07:09", "2012-03-05 08:07:09"},
    {0, "2012-03-05T08:07:09.250Z", "2012-03-05 08:07:09"},
    // Other relative and dated forms.
    {0, "半小时前", "2013-03-02 07:35:03"},
    {0, "半秒前", "2013-03-02 08:05:03"},  // half of the shortest unit counts back nothing
    {0, "3个小时前", "2013-03-02 05:05:03"},
    {34, "6 天之前", "2013-02-24 08:05:03"},
    {0, "2周前", "2013-02-16 08:05:03"},
    {0, "2012年3月5日 下午3:30", "2012-03-05 15:30:00"},
    {0, "2012年3月5日10时30分", "2012-03-05 10:30:00"},
    {0, "1362182643000", "2013-03-02 08:04:03"},        // milliseconds since 1970
    {0, "2014-01-01 00:00:00", "2013-03-02 08:05:03"},  // a date after the search: the search time
    {0, "2.29", kUnknown},
    // Nonsense states no time.
    {0, "abc", kUnknown},
    {0, "翻译此页", kUnknown},
    {0, "12345", kUnknown},
    {0, "99:99", kUnknown},
    {0, "第3页 共5条", kUnknown},
    {0, "1-2人", kUnknown},
    {0, "   ", kUnknown},
};

// The forms the recorded result pages of the shipped engines show, read at a search on
// 2025-06-01 12:00:00 (China Standard Time).
constexpr std::time_t kLaterSearch = 1748750400;
const Case kPageForms[] = {
    {21, "29分钟前", "2025-06-01 11:31:00"},
    {21, "24小时前", "2025-05-31 12:00:00"},
    {21, "2017年05月27日 14:20", "2017-05-27 14:20:00"},
    {30, "2011-06-03", "2011-06-03 00:00:00"},
    {31, "2017年3月8日", "2017-03-08 00:00:00"},
    {12, "2022-03-05", "2022-03-05 00:00:00"},
    {11, "1天前", "2025-05-31 12:00:00"},
    {11, "2019-10-29翻译此页", "2019-10-29 00:00:00"},
    {8, "2019-7-4", "2019-07-04 00:00:00"},
    {19, "1498908951", "2017-07-01 19:35:51"},
    {32, "1500773936", "2017-07-23 09:38:56"},
    {15, "1435382638", "2015-06-27 13:23:58"},
    {15, "今天 13:23", "2025-06-01 12:00:00"},
    {15, "今天 09:23", "2025-06-01 09:23:00"},
    {15, "6月26日 11:41", "2024-06-26 11:41:00"},
    {33, "4分钟前", "2025-06-01 11:56:00"},
    {35, "04月25日 16:55", "2025-04-25 16:55:00"},
    {7, "2024-08-05 16:45", "2024-08-05 16:45:00"},
    {34, "2024年5月24日", "2024-05-24 00:00:00"},
    {34, "6 天之前", "2025-05-26 12:00:00"},
    {12, "", kUnknown},
};

class PublishTime : public FixedClockTest {};

// Checks a table at the clock's time: the expected text, never later than the search, and a
// canonical text that reads back as itself (items store it and the report reads it again).
void check_table(const Case* begin, const Case* end, std::time_t searchTime) {
  for (const Case* c = begin; c != end; ++c) {
    SCOPED_TRACE(std::string("engine ") + std::to_string(c->engineId) + ", raw \"" + c->raw + "\"");
    const std::string normalised = special_process_publishtime(c->engineId, platform::utf8_to_gbk(c->raw));
    EXPECT_EQ(normalised, c->expected);
    if (normalised.empty()) continue;
    EXPECT_LE(TimeStrtoSecond(normalised), searchTime);
    EXPECT_EQ(special_process_publishtime(c->engineId, normalised), normalised);
  }
}

TEST_F(PublishTime, EveryFormGivesItsCanonicalText) {
  check_table(std::begin(kCases), std::end(kCases), kNow);
}

TEST_F(PublishTime, FormsOfTheRecordedPagesCountFromTheSearchTime) {
  clock.current = kLaterSearch;
  check_table(std::begin(kPageForms), std::end(kPageForms), kLaterSearch);
}

TEST_F(PublishTime, UnknownTimesStayUnknownAndInsideThePeriod) {
  EXPECT_EQ(special_process_publishtime(21, ""), "");
  EXPECT_EQ(special_process_publishtime(21, special_process_publishtime(21, "no time here")), "");
  EXPECT_TRUE(publish_time_inside("", 86400));
  EXPECT_FALSE(publish_time_inside("2013-02-20 08:05:02", 10LL * 86400));
  EXPECT_TRUE(publish_time_inside("2013-02-20 08:05:03", 10LL * 86400));
  // Unknown times sort after every known one.
  EXPECT_LT(TimeStrtoSecond(""), TimeStrtoSecond("1971-01-01 00:00:00"));
}

TEST_F(PublishTime, HugeRelativeCountsStayInRange) {
  // 99999999 hours do not fit the 32-bit seconds: the count stops at the largest amount,
  // 2147483647 seconds before now.
  EXPECT_EQ(special_process_publishtime(8, platform::utf8_to_gbk("99999999小时前")), "1945-02-12 04:50:56");
  // Such an old time still reads back as itself.
  EXPECT_EQ(special_process_publishtime(8, "1945-02-12 04:50:56"), "1945-02-12 04:50:56");
}

TEST_F(PublishTime, SecondsAndCollectionPeriod) {
  EXPECT_EQ(TimeStrtoSecond("2013-03-02 08:05:03"), kNow);
  EXPECT_EQ(TimeStrtoSecond("2013-03-01 08:05:03"), kNow - 86400);
  const long long tenDays = 10LL * 86400;
  EXPECT_EQ(distance_curtime("2013-02-20 08:05:03", tenDays), 1);  // exactly ten days
  EXPECT_EQ(distance_curtime("2013-02-20 08:05:02", tenDays), 0);
  EXPECT_EQ(distance_curtime("2020-01-01 00:00:00", tenDays), 1);  // the future is always inside
  EXPECT_EQ(distance_curtime(special_process_publishtime(0, "2008-03-28 08:05:03"), 864000000LL / 10), 0);
  EXPECT_EQ(distance_curtime("not a time", tenDays), 0);
}

// Publish-time texts of every kind, odd ones among them, as UTF-8.
std::vector<std::string> generated_raw_times() {
  std::vector<std::string> texts = {"刚刚",
                                    "半小时前",
                                    "分钟前",
                                    "",
                                    "   ",
                                    "2.29",
                                    "abc",
                                    "99:99",
                                    "10:30",
                                    "02:30",
                                    "24:00",
                                    "23:59",
                                    "1362182703",
                                    "1362182643000",
                                    "1774747800",
                                    "123",
                                    "Mar 29, 2026 2:30 am",
                                    "Oct 25 2026 02:30:00",
                                    "20261025023000",
                                    "202603290230",
                                    "2026年3月29日 2时30分",
                                    "2026年10月25日 下午2:30"};
  for (const char* count : {"0", "1", "3", "30", "59", "90", "1000", "99999999"})
    for (const char* unit :
         {"秒前", "分钟前", "小时前", "个小时前", "天前", "周前", "个月前", "年前", " 天之前"})
      texts.push_back(std::string(count) + unit);
  const std::vector<std::string> times = {"",          " 10:00", " 00:00",   " 02:30",    " 02:30:00",
                                          " 23:59:59", " 24:00", " 8:07 pm", " 下午3:30", "T02:30:00"};
  for (const char* day : {"今天", "昨天", "前天"})
    for (const std::string& time : times) texts.push_back(day + time);
  for (const char* year : {"", "2012-", "2024-", "2026-", "12-", "2037-"})
    for (const char* monthDay : {"2-28", "2-29", "2-30", "3-29", "03-05", "10-25", "11-1", "13-1", "0-5"})
      for (const std::string& time : times) texts.push_back(year + std::string(monthDay) + time);
  for (const char* monthDay : {"2月29日", "2月30日", "3月29日", "10月25日", "11月1日", "12月31日"})
    for (const std::string& time : times) texts.push_back(monthDay + time);
  return texts;
}

// The conversion as it was done before the local time of a reading was carried along: the instant,
// its local time looked up again, its canonical text read back.
std::string old_canonical_text(int engineId, std::string_view raw) {
  const std::optional<std::time_t> instant = read_publish_time(engineId, raw, platform::now());
  if (!instant) return "";
  std::tm t{};
  localtime_r(&*instant, &t);
  if (t.tm_year + 1900 < 0 || t.tm_year + 1900 > 9999) return "";
  return time_text(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
}

int old_seconds(std::string_view text) {
  if (text.empty()) return INT_MIN;
  std::tm t{};
  strtotime(text, &t);
  t.tm_isdst = -1;
  const long long seconds = platform::make_local_time(t);
  return static_cast<int>(
      std::clamp(seconds, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// Every generated form gives the same canonical text and seconds as the conversion did before,
// by every way of asking, in zones with and without daylight saving, with searches just after
// the clocks went forward and inside the hour that is repeated when they go back.
TEST(PublishTimeConversion, AgreesWithTheFormerConversionOnGeneratedForms) {
  struct Search {
    const char* zone;
    std::time_t now;
  };
  const Search searches[] = {{"CST-8", 1362182703},
                             {"Asia/Shanghai", 1748750400},
                             {"Europe/Berlin", 1774747800},
                             {"Europe/Berlin", 1792889100},
                             {"Europe/Berlin", 1792890900},
                             {"America/New_York", 1793514600},
                             {"UTC", 0}};
  const std::vector<std::string> raws = generated_raw_times();
  for (const Search& search : searches) {
    test::FixedClock fixedClock(search.now, search.zone);
    for (const std::string& utf8 : raws) {
      const std::string raw = platform::utf8_to_gbk(utf8);
      for (int engineId : {0, 15, 21}) {
        for (int startMonth : {1, 7}) {
          SCOPED_TRACE(std::string(search.zone) + " at " + std::to_string(search.now) + ", engine " +
                       std::to_string(engineId) + ", month " + std::to_string(startMonth) + ", raw \"" +
                       utf8 + "\"");
          test::start_conversions_from(startMonth);
          const std::string oldText = old_canonical_text(engineId, raw);
          const int oldSeconds = old_seconds(oldText);

          test::start_conversions_from(startMonth);
          const CanonicalTime together = canonical_publish_time(engineId, raw);
          EXPECT_EQ(together.text, oldText);
          EXPECT_EQ(together.seconds, oldSeconds);
          for (const long long period : {0LL, 3600LL, 86400LL * 30})
            EXPECT_EQ(publish_time_inside(together, period), publish_time_inside(oldText, period));

          test::start_conversions_from(startMonth);
          const std::string text = special_process_publishtime(engineId, raw);
          EXPECT_EQ(text, oldText);
          EXPECT_EQ(TimeStrtoSecond(text), oldSeconds);
        }
      }
    }
  }
}

}  // namespace

}  // namespace lorvik::collector
