#include "demo_times.h"

#include <iomanip>
#include <sstream>

#include "util/gbk_literals.h"

namespace lorvik::demo {

namespace {

constexpr std::time_t kMinute = 60;
constexpr std::time_t kHour = 3600;
constexpr std::time_t kDay = 86400;
// Oldest item: three days, inside any usual collection period.
constexpr std::time_t kOldest = 3 * kDay;

std::tm local_tm(std::time_t instant) {
  std::tm tm{};
  localtime_r(&instant, &tm);
  return tm;
}

std::time_t local_midnight(std::time_t instant) {
  std::tm tm = local_tm(instant);
  tm.tm_hour = 0;
  tm.tm_min = 0;
  tm.tm_sec = 0;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// Drops the seconds, so every form stands for the same whole minute.
std::time_t whole_minute(std::time_t instant) { return instant - instant % kMinute; }

}  // namespace

std::string format_local(std::time_t instant, const char* format) {
  std::tm tm = local_tm(instant);
  std::ostringstream out;
  out << std::put_time(&tm, format);
  return out.str();
}

ItemTime make_item_time(std::time_t now, TimeForm form, std::uint64_t spread) {
  ItemTime t;
  const std::time_t midnight = local_midnight(now);
  const std::time_t sinceMidnight = now - midnight;
  // Today's forms need a moment between midnight and now; just after midnight there is none
  // worth the name, so those items fall back to a full date.
  bool todayForm =
      form == TimeForm::TodayClock || form == TimeForm::TodayWord || form == TimeForm::MonthDayToday;
  if (todayForm && sinceMidnight < 2 * kMinute) form = TimeForm::DateMinute;

  switch (form) {
    case TimeForm::MinutesAgo: {
      int n = 1 + static_cast<int>(spread % 59);
      t.instant = whole_minute(now - n * kMinute);
      t.text = std::to_string(n) + GBK("分钟前");
      return t;
    }
    case TimeForm::HoursAgo: {
      int n = 1 + static_cast<int>(spread % 23);
      t.instant = whole_minute(now - n * kHour);
      t.text = std::to_string(n) + GBK("小时前");
      return t;
    }
    case TimeForm::DaysAgo: {
      int n = 1 + static_cast<int>(spread % 3);
      t.instant = whole_minute(now - n * kDay);
      t.text = std::to_string(n) + GBK("天前");
      return t;
    }
    case TimeForm::DayBeforeYesterday: {
      // Two calendar days back; noon avoids the daylight-saving edges, mktime finds the midnight.
      std::time_t dayStart = local_midnight(midnight - 2 * kDay + 12 * kHour);
      t.instant = whole_minute(dayStart + static_cast<std::time_t>(spread % (kDay / kMinute)) * kMinute);
      t.text = GBK("前天 ") + format_local(t.instant, "%H:%M");
      return t;
    }
    case TimeForm::TodayClock:
    case TimeForm::TodayWord:
    case TimeForm::MonthDayToday: {
      t.instant =
          whole_minute(midnight + static_cast<std::time_t>(spread % (sinceMidnight / kMinute)) * kMinute);
      if (form == TimeForm::TodayClock) t.text = format_local(t.instant, "%H:%M");
      if (form == TimeForm::TodayWord) t.text = GBK("今天 ") + format_local(t.instant, "%H:%M");
      if (form == TimeForm::MonthDayToday) t.text = format_local(t.instant, "%m-%d %H:%M");
      return t;
    }
    default:
      break;
  }
  // Absolute forms: anywhere from ten minutes to three days back.
  std::time_t age = 10 * kMinute + static_cast<std::time_t>(spread % (kOldest - 10 * kMinute));
  t.instant = now - age;
  switch (form) {
    case TimeForm::DateSecond:
      t.text = format_local(t.instant, "%Y-%m-%d %H:%M:%S");
      break;
    case TimeForm::SlashSecond:
      t.text = format_local(t.instant, "%Y/%m/%d %H:%M:%S");
      break;
    case TimeForm::SlashMinute:
      t.instant = whole_minute(t.instant);
      t.text = format_local(t.instant, "%Y/%m/%d %H:%M");
      break;
    case TimeForm::ShortYearMinute:
      t.instant = whole_minute(t.instant);
      t.text = format_local(t.instant, "%y-%m-%d %H:%M");
      break;
    default:
      t.instant = whole_minute(t.instant);
      t.text = format_local(t.instant, "%Y-%m-%d %H:%M");
      break;
  }
  return t;
}

std::string chinese_dateline(std::time_t instant) {
  return format_local(instant, "%Y") + GBK("年") + format_local(instant, "%m") + GBK("月") +
         format_local(instant, "%d") + GBK("日 ") + format_local(instant, "%H:%M");
}

std::string dashed_dateline(std::time_t instant) { return format_local(instant, "%Y-%m-%d %H:%M:%S"); }

}  // namespace lorvik::demo
