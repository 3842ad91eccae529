// Item times: each form's text stands for the moment the item carries, relative to now.
#include <gtest/gtest.h>

#include <cstdlib>

#include "demo_times.h"
#include "program_folder.h"

namespace lorvik::demo {

using namespace lorvik::test;

namespace {

// The texts below are written for UTC.
const bool kUtc = [] {
  setenv("TZ", "UTC", 1);
  tzset();
  return true;
}();

const std::time_t kNow = 1798705800;                // 2026-12-31 08:30:00 UTC
const std::time_t kJustAfterMidnight = 1798675260;  // 2026-12-31 00:01:00 UTC

}  // namespace

TEST(DemoItemTime, EveryFormSaysWhenTheItemAppeared) {
  using lorvik::demo::TimeForm;
  struct Case {
    TimeForm form;
    std::uint64_t spread;
    std::time_t now;
    const char* text;  // UTF-8
    std::time_t instant;
  } cases[] = {
      {TimeForm::MinutesAgo, 34, kNow, "35分钟前", kNow - 35 * 60},
      {TimeForm::HoursAgo, 2, kNow, "3小时前", kNow - 3 * 3600},
      {TimeForm::DaysAgo, 1, kNow, "2天前", kNow - 2 * 86400},
      {TimeForm::DayBeforeYesterday, 570, kNow, "前天 09:30", kNow - 2 * 86400 + 3600},
      {TimeForm::TodayClock, 200, kNow, "03:20", kNow - 5 * 3600 - 600},
      {TimeForm::TodayWord, 200, kNow, "今天 03:20", kNow - 5 * 3600 - 600},
      {TimeForm::MonthDayToday, 200, kNow, "12-31 03:20", kNow - 5 * 3600 - 600},
      // Ages of the full forms start at ten minutes: spread s is an age of 600 + s seconds.
      {TimeForm::DateMinute, 3000, kNow, "2026-12-31 07:30", kNow - 3600},
      {TimeForm::DateSecond, 3001, kNow, "2026-12-31 07:29:59", kNow - 3601},
      {TimeForm::SlashSecond, 86400 - 600, kNow, "2026/12/30 08:30:00", kNow - 86400},
      {TimeForm::SlashMinute, 86400 - 600, kNow, "2026/12/30 08:30", kNow - 86400},
      {TimeForm::ShortYearMinute, 86400 - 600, kNow, "26-12-30 08:30", kNow - 86400},
      // Just after midnight today's forms have no room: they become a full date.
      {TimeForm::TodayClock, 5000, kJustAfterMidnight, "2026-12-30 22:27", kJustAfterMidnight - 5640},
  };
  for (const Case& c : cases) {
    lorvik::demo::ItemTime t = lorvik::demo::make_item_time(c.now, c.form, c.spread);
    EXPECT_EQ(utf8(t.text), c.text) << static_cast<int>(c.form);
    EXPECT_EQ(t.instant, c.instant) << c.text;
  }
}

TEST(DemoItemTime, NeverInTheFutureNorOlderThanThreeDays) {
  for (std::time_t now : {kNow, kJustAfterMidnight}) {
    for (int form = 0; form < lorvik::demo::kTimeFormCount; ++form) {
      for (std::uint64_t spread = 0; spread < 400000; spread += 3917) {
        lorvik::demo::ItemTime t =
            lorvik::demo::make_item_time(now, static_cast<lorvik::demo::TimeForm>(form), spread);
        EXPECT_LE(t.instant, now) << utf8(t.text);
        EXPECT_LE(now - t.instant, 3 * 86400) << utf8(t.text);
        EXPECT_FALSE(t.text.empty());
      }
    }
  }
}

TEST(DemoItemTime, DatelinesOfArticlePages) {
  EXPECT_EQ(utf8(lorvik::demo::chinese_dateline(kNow - 600)), "2026年12月31日 08:20");
  EXPECT_EQ(lorvik::demo::dashed_dateline(kNow - 600), "2026-12-31 08:20:00");
}

}  // namespace lorvik::demo
