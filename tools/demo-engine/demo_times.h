// Publish times of result items, written in the forms news search engines use and the collector
// reads: full dates, dates without seconds, two-digit years, slashes, "N分钟前", "N小时前", "N天前",
// "前天 hh:mm", today's "hh:mm" / "今天 hh:mm" / "MM-DD hh:mm". Every time lies in the past,
// at most three days before now.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace lorvik::demo {

enum class TimeForm {
  DateMinute,          // 2026-12-31 08:07
  DateSecond,          // 2026-12-31 08:07:09
  SlashSecond,         // 2026/12/29 09:00:00
  SlashMinute,         // 2026/12/29 09:00
  ShortYearMinute,     // 26-12-29 09:00
  MinutesAgo,          // 35分钟前
  HoursAgo,            // 3小时前
  DaysAgo,             // 2天前
  DayBeforeYesterday,  // 前天 09:30
  TodayClock,          // 09:30 (today)
  TodayWord,           // 今天 09:30
  MonthDayToday,       // 12-31 09:30 (only for today's date: the collector reads it as today)
};
inline constexpr int kTimeFormCount = 12;

struct ItemTime {
  std::time_t instant = 0;  // the moment the text stands for (minute precision)
  std::string text;         // GBK
};

// The time of an item: form and a spread value (any number; it picks the moment within the
// form's range) relative to now. Deterministic for the same now, form and spread.
ItemTime make_item_time(std::time_t now, TimeForm form, std::uint64_t spread);

// Absolute date lines of article pages (GBK): "2026年12月30日 10:20" or "2026-12-30 10:20:00".
std::string chinese_dateline(std::time_t instant);
std::string dashed_dateline(std::time_t instant);

// Local time text in a strftime format.
std::string format_local(std::time_t instant, const char* format);

}  // namespace lorvik::demo
