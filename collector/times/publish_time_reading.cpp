#include "times/publish_time_reading.h"

#include "core/engine_ids.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>

#include "times/time_text_parser.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "util/text_fields.h"

namespace lorvik::collector {
namespace {

constexpr long long kMinute = 60;
constexpr long long kHour = 3600;
constexpr long long kDay = 86400;
constexpr long long kLongestCountBack = INT_MAX;   // relative counts stop here (about 68 years)
constexpr std::time_t kEarliestStamp = 315532800;  // 1980-01-01: smaller numbers are no time stamps

// The GBK words the reader looks for, converted once.
struct Words {
  std::string year = platform::utf8_to_gbk("年");
  std::string month = platform::utf8_to_gbk("月");
  std::string day = platform::utf8_to_gbk("日");
  std::string dayAlt = platform::utf8_to_gbk("号");
  std::string hour = platform::utf8_to_gbk("时");
  std::string hourAlt = platform::utf8_to_gbk("点");
  std::string minute = platform::utf8_to_gbk("分");
  std::string second = platform::utf8_to_gbk("秒");
  std::string ago = platform::utf8_to_gbk("前");
  std::string agoPrefix = platform::utf8_to_gbk("之");  // "6 天之前"
  std::string half = platform::utf8_to_gbk("半");
  std::string justNow = platform::utf8_to_gbk("刚刚");
  std::string today = platform::utf8_to_gbk("今天");
  std::string yesterday = platform::utf8_to_gbk("昨天");
  std::string dayBeforeYesterday = platform::utf8_to_gbk("前天");
  std::string afternoon = platform::utf8_to_gbk("下午");
  std::string evening = platform::utf8_to_gbk("晚上");
  // Units of relative texts, longest first where one ends another.
  struct Unit {
    std::string word;
    long long seconds;
  };
  std::array<Unit, 9> units{{{platform::utf8_to_gbk("分钟"), kMinute},
                             {platform::utf8_to_gbk("个小时"), kHour},
                             {platform::utf8_to_gbk("小时"), kHour},
                             {platform::utf8_to_gbk("秒"), 1},
                             {platform::utf8_to_gbk("分"), kMinute},
                             {platform::utf8_to_gbk("天"), kDay},
                             {platform::utf8_to_gbk("周"), 7 * kDay},
                             {platform::utf8_to_gbk("个月"), 30 * kDay},
                             {platform::utf8_to_gbk("年"), 365 * kDay}}};
};

const Words& words() {
  static const Words w;
  return w;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Whether the word stands at `at`. Asked several times for every character a reading looks at,
// mostly to answer no at the first byte: compared in place, without views that check their range.
bool starts_with(std::string_view text, std::size_t at, std::string_view word) {
  if (at > text.size() || text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (text[at + i] != word[i]) return false;
  return true;
}

// Steps over the bytes of one character: two for a GBK lead byte, else one.
std::size_t next_char(std::string_view text, std::size_t at) {
  return at + ((static_cast<unsigned char>(text[at]) >= 0x81 && at + 1 < text.size()) ? 2 : 1);
}

// A run of digits at `at`; false when there is none. `at` moves past it.
bool read_number(std::string_view text, std::size_t& at, long long& value, int& digits) {
  std::size_t end = at;
  value = 0;
  while (end < text.size() && is_digit(text[end]) && end - at < 18) value = value * 10 + (text[end++] - '0');
  digits = static_cast<int>(end - at);
  if (digits == 0) return false;
  at = end;
  return true;
}

void skip_blanks(std::string_view text, std::size_t& at) {
  while (at < text.size() && is_blank(text[at])) ++at;
}

struct Date {
  int year = -1;  // -1: the text gives no year
  int month = 0;
  int day = 0;
};

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0;
  bool given = false;
};

bool plausible_date(const Date& d) {
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) return false;
  if (d.year == -1) return true;
  return d.year >= 1900 && d.year <= 2100;
}

// "2012-3-5", "2012/03/05", "2012.3.5", "12-3-5", "2017年05月27日", "6月26日", "05-27" (the last
// only where a time of day follows) at `at`; `at` moves past the date.
bool read_date(std::string_view text, std::size_t& at, Date& date) {
  const Words& w = words();
  std::size_t p = at;
  long long first = 0, second = 0, third = 0;
  int firstDigits = 0, secondDigits = 0, thirdDigits = 0;
  if (!read_number(text, p, first, firstDigits)) return false;

  // Numbers with unit words: [year 年] month 月 day [日|号].
  std::size_t q = p;
  skip_blanks(text, q);
  if (starts_with(text, q, w.year) && (firstDigits == 4 || firstDigits == 2)) {
    q += w.year.size();
    skip_blanks(text, q);
    if (!read_number(text, q, second, secondDigits) || secondDigits > 2) return false;
    skip_blanks(text, q);
    if (!starts_with(text, q, w.month)) return false;
    q += w.month.size();
    skip_blanks(text, q);
    if (!read_number(text, q, third, thirdDigits) || thirdDigits > 2) return false;
    skip_blanks(text, q);
    if (starts_with(text, q, w.day))
      q += w.day.size();
    else if (starts_with(text, q, w.dayAlt))
      q += w.dayAlt.size();
    date = {static_cast<int>(firstDigits == 2 ? 2000 + first : first), static_cast<int>(second),
            static_cast<int>(third)};
    at = q;
    return plausible_date(date);
  }
  if (starts_with(text, q, w.month) && firstDigits <= 2) {
    q += w.month.size();
    skip_blanks(text, q);
    if (!read_number(text, q, second, secondDigits) || secondDigits > 2) return false;
    skip_blanks(text, q);
    if (starts_with(text, q, w.day))
      q += w.day.size();
    else if (starts_with(text, q, w.dayAlt))
      q += w.dayAlt.size();
    date = {-1, static_cast<int>(first), static_cast<int>(second)};
    at = q;
    return plausible_date(date);
  }

  // Numbers joined by one separator.
  if (p >= text.size()) return false;
  const char separator = text[p];
  if (separator != '-' && separator != '/' && separator != '.') return false;
  q = p + 1;
  if (!read_number(text, q, second, secondDigits) || secondDigits > 2) return false;
  if (q < text.size() && text[q] == separator) {
    ++q;
    if (!read_number(text, q, third, thirdDigits) || thirdDigits > 2) return false;
    if (firstDigits == 4)
      date = {static_cast<int>(first), static_cast<int>(second), static_cast<int>(third)};
    else if (firstDigits == 2 && separator != '.')
      date = {static_cast<int>(2000 + first), static_cast<int>(second), static_cast<int>(third)};
    else
      return false;
    at = q;
    return plausible_date(date);
  }
  // Month and day alone ("05-27 14:20"): only with a time of day after them, so that a range or
  // a score is not taken for a date.
  if (firstDigits > 2 || separator == '.') return false;
  std::size_t r = q;
  skip_blanks(text, r);
  if (r == q || r >= text.size() || !is_digit(text[r])) return false;
  std::size_t s = r;
  long long hour = 0;
  int hourDigits = 0;
  if (!read_number(text, s, hour, hourDigits) || s >= text.size() || text[s] != ':') return false;
  date = {-1, static_cast<int>(first), static_cast<int>(second)};
  at = q;
  return plausible_date(date);
}

// "8:07", "08:07:09", "20:07:09.123", "10时30分", with "am"/"pm" or 下午/晚上 around it.
bool read_time(std::string_view text, std::size_t& at, TimeOfDay& time) {
  const Words& w = words();
  std::size_t p = at;
  skip_blanks(text, p);
  bool afternoon = false;
  if (starts_with(text, p, w.afternoon) || starts_with(text, p, w.evening)) {
    afternoon = true;
    p += w.afternoon.size();
    skip_blanks(text, p);
  }
  long long hour = 0, minute = 0, second = 0;
  int digits = 0;
  if (!read_number(text, p, hour, digits) || digits > 2) return false;
  std::size_t q = p;
  skip_blanks(text, q);
  if (q < text.size() && text[q] == ':') {
    ++q;
    if (!read_number(text, q, minute, digits) || digits != 2) return false;
    if (q + 1 < text.size() && text[q] == ':' && is_digit(text[q + 1])) {
      ++q;
      if (!read_number(text, q, second, digits) || digits != 2) return false;
      if (q + 1 < text.size() && text[q] == '.' && is_digit(text[q + 1])) {
        long long fraction = 0;
        ++q;
        read_number(text, q, fraction, digits);
      }
    }
  } else if (starts_with(text, q, w.hour) || starts_with(text, q, w.hourAlt)) {
    q += w.hour.size();
    skip_blanks(text, q);
    std::size_t r = q;
    if (read_number(text, r, minute, digits) && digits <= 2) {
      skip_blanks(text, r);
      if (starts_with(text, r, w.minute)) {
        q = r + w.minute.size();
        std::size_t s = q;
        skip_blanks(text, s);
        if (read_number(text, s, second, digits) && digits <= 2) {
          skip_blanks(text, s);
          if (starts_with(text, s, w.second))
            q = s + w.second.size();
          else
            second = 0;
        }
      } else {
        minute = 0;
      }
    }
  } else {
    return false;
  }
  std::size_t r = q;
  skip_blanks(text, r);
  if (r + 1 < text.size() && (text[r] == 'p' || text[r] == 'P') &&
      (text[r + 1] == 'm' || text[r + 1] == 'M')) {
    afternoon = true;
    q = r + 2;
  } else if (r + 1 < text.size() && (text[r] == 'a' || text[r] == 'A') &&
             (text[r + 1] == 'm' || text[r + 1] == 'M')) {
    if (hour == 12) hour = 0;
    q = r + 2;
  }
  if (afternoon && hour < 12) hour += 12;
  if (hour > 23 || minute > 59 || second > 59) return false;
  time = {static_cast<int>(hour), static_cast<int>(minute), static_cast<int>(second), true};
  at = q;
  return true;
}

// An instant read, with its local time where the reading converted it from that already.
struct Stated {
  std::time_t instant;
  std::optional<std::tm> local;
};

std::optional<Stated> local_instant(int year, int month, int day, const TimeOfDay& time) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = time.hour;
  t.tm_min = time.minute;
  t.tm_sec = time.second;
  t.tm_isdst = -1;
  const std::time_t instant = platform::make_local_time(t);
  // An impossible day is carried over into the next month: such a date is not a date.
  if (instant == static_cast<std::time_t>(-1) || t.tm_mday != day || t.tm_mon != month - 1)
    return std::nullopt;
  return Stated{instant, t};
}

std::tm local_of(std::time_t instant) {
  std::tm t{};
  localtime_r(&instant, &t);
  return t;
}

Stated count_back(std::time_t searchTime, long long count, long long unitSeconds) {
  const long long back = count > kLongestCountBack / unitSeconds ? kLongestCountBack : count * unitSeconds;
  return {searchTime - static_cast<std::time_t>(back), std::nullopt};
}

// A calendar day counted back from the search day, at the time of day given (midnight when none).
std::optional<Stated> day_back(std::time_t searchTime, int days, const TimeOfDay& time) {
  const std::tm today = local_of(searchTime);
  std::tm t{};
  t.tm_year = today.tm_year;
  t.tm_mon = today.tm_mon;
  t.tm_mday = today.tm_mday - days;
  t.tm_hour = time.hour;
  t.tm_min = time.minute;
  t.tm_sec = time.second;
  t.tm_isdst = -1;
  const std::time_t instant = platform::make_local_time(t);
  if (instant == static_cast<std::time_t>(-1)) return std::nullopt;
  return Stated{instant, t};
}

// "29分钟前", "3 小时前", "半小时前", "100天前", "2个月前", "刚刚".
std::optional<Stated> read_relative(std::string_view text, std::time_t searchTime) {
  const Words& w = words();
  if (text.find(w.justNow) != std::string_view::npos) return Stated{searchTime, std::nullopt};
  for (std::size_t at = text.find(w.ago); at != std::string_view::npos; at = text.find(w.ago, at + 1)) {
    // A GBK trail byte may equal the first byte of the word: only whole characters count.
    std::size_t scan = 0;
    while (scan < at) scan = next_char(text, scan);
    if (scan != at) continue;
    std::size_t unitEnd = at;
    if (unitEnd >= w.agoPrefix.size() &&
        text.substr(unitEnd - w.agoPrefix.size(), w.agoPrefix.size()) == w.agoPrefix)
      unitEnd -= w.agoPrefix.size();
    for (const Words::Unit& unit : w.units) {
      if (unitEnd < unit.word.size() ||
          text.substr(unitEnd - unit.word.size(), unit.word.size()) != unit.word)
        continue;
      std::size_t end = unitEnd - unit.word.size();
      if (end >= w.half.size() && text.substr(end - w.half.size(), w.half.size()) == w.half)
        return count_back(searchTime, unit.seconds / 2, 1);  // half a unit, in seconds ("半秒": none)
      while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
      std::size_t begin = end;
      while (begin > 0 && is_digit(text[begin - 1])) --begin;
      long long count = 0;
      for (std::size_t i = begin; i < end && i - begin < 12; ++i) count = count * 10 + (text[i] - '0');
      return count_back(searchTime, count, unit.seconds);
    }
  }
  return std::nullopt;
}

// 今天/昨天/前天 with an optional time of day.
std::optional<Stated> read_day_word(std::string_view text, std::time_t searchTime) {
  const Words& w = words();
  const std::pair<const std::string*, int> dayWords[] = {
      {&w.today, 0}, {&w.yesterday, 1}, {&w.dayBeforeYesterday, 2}};
  for (const auto& [word, days] : dayWords) {
    const std::size_t at = text.find(*word);
    if (at == std::string_view::npos) continue;
    std::size_t p = at + word->size();
    TimeOfDay time;
    read_time(text, p, time);
    return day_back(searchTime, days, time);
  }
  return std::nullopt;
}

// A bare count of seconds (10 digits, or 9 for the engines whose field always is one) or of
// milliseconds (13 digits) since 1970.
std::optional<Stated> read_time_stamp(int engineId, std::string_view text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), is_digit)) return std::nullopt;
  const bool stampEngine = engineId == kEngineSinaMicroblog || engineId == kEngineWeixinArticles;
  long long value = 0;
  for (char c : text.substr(0, 18)) value = value * 10 + (c - '0');
  if (text.size() == 13)
    value /= 1000;
  else if (text.size() != 10 && !(stampEngine && text.size() >= 9 && text.size() <= 10))
    return std::nullopt;
  if (value < kEarliestStamp) return std::nullopt;
  return Stated{static_cast<std::time_t>(value), std::nullopt};
}

// The text without the white space around it.
std::string_view trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// The first date in the text, with the time of day that follows it. sawDate tells that the text
// has the shape of a date even when it is none (30 February): such a text states no time.
std::optional<Stated> read_dated(std::string_view text, std::time_t searchTime, bool& sawDate) {
  for (std::size_t at = 0; at < text.size(); at = next_char(text, at)) {
    if (!is_digit(text[at]) || (at > 0 && is_digit(text[at - 1]))) continue;
    std::size_t p = at;
    Date date;
    if (!read_date(text, p, date)) continue;
    sawDate = true;
    TimeOfDay time;
    std::size_t q = p;
    if (q < text.size() && (text[q] == 'T' || text[q] == 't')) ++q;
    while (q < text.size() && text[q] == ',') ++q;
    read_time(text, q, time);
    if (date.year != -1) return local_instant(date.year, date.month, date.day, time);
    // Without a year the date is the latest one not after the search day.
    const int searchYear = local_of(searchTime).tm_year + 1900;
    std::optional<Stated> instant = local_instant(searchYear, date.month, date.day, time);
    if (!instant && date.month == 2 && date.day == 29) return local_instant(searchYear - 1, 2, 29, time);
    if (instant && instant->instant > searchTime)
      instant = local_instant(searchYear - 1, date.month, date.day, time);
    return instant;
  }
  return std::nullopt;
}

// A time of day alone ("10:30"): today, or yesterday when that is still to come.
std::optional<Stated> read_time_only(std::string_view text, std::time_t searchTime) {
  for (std::size_t at = 0; at < text.size(); at = next_char(text, at)) {
    if (!is_digit(text[at]) || (at > 0 && is_digit(text[at - 1]))) continue;
    std::size_t p = at;
    TimeOfDay time;
    if (!read_time(text, p, time)) continue;
    std::optional<Stated> instant = day_back(searchTime, 0, time);
    if (instant && instant->instant > searchTime) instant = day_back(searchTime, 1, time);
    return instant;
  }
  return std::nullopt;
}

// English month names and the compact digit forms ("Mar 5, 2012 8:07 pm", "20120305080709"):
// the general reader, taken when it found a year, a month and a day.
std::optional<Stated> read_general(std::string_view text) {
  std::tm t{};
  const int flags = strtotime(text, &t);
  constexpr int kDate = TIME_FLAG_YEAR | TIME_FLAG_MONTH | TIME_FLAG_DAY;
  if ((flags & kDate) != kDate) return std::nullopt;
  TimeOfDay time{t.tm_hour, t.tm_min, t.tm_sec, true};
  return local_instant(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, time);
}

bool has_letters(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
}

std::optional<Stated> read_stated(int engineId, std::string_view gbkText, std::time_t searchTime) {
  const std::string_view text = trimmed(gbkText.substr(0, std::min<std::size_t>(gbkText.size(), 4999)));
  if (text.empty()) return std::nullopt;

  std::optional<Stated> instant = read_time_stamp(engineId, text);
  // The words of relative and day texts are all Chinese: a text of ASCII alone (most dated texts)
  // has none of them, and looking for each would pass over it again.
  const bool ascii = platform::is_ascii(text);
  if (!instant && !ascii) instant = read_relative(text, searchTime);
  if (!instant && !ascii) instant = read_day_word(text, searchTime);
  bool sawDate = false;
  if (!instant) instant = read_dated(text, searchTime, sawDate);
  if (!instant && sawDate) return std::nullopt;
  if (!instant && (has_letters(text) || std::all_of(text.begin(), text.end(), is_digit)))
    instant = read_general(text);
  if (!instant) instant = read_time_only(text, searchTime);
  if (!instant) return std::nullopt;
  // A page cannot show an item from after the search: a clock ahead or a misread counts as now.
  if (instant->instant > searchTime) return Stated{searchTime, std::nullopt};
  return instant;
}

}  // namespace

std::optional<std::time_t> read_publish_time(int engineId, std::string_view gbkText, std::time_t searchTime) {
  const std::optional<Stated> stated = read_stated(engineId, gbkText, searchTime);
  if (!stated) return std::nullopt;
  return stated->instant;
}

std::optional<std::time_t> read_publish_time(int engineId, std::string_view gbkText, std::time_t searchTime,
                                             std::tm& local) {
  const std::optional<Stated> stated = read_stated(engineId, gbkText, searchTime);
  if (!stated) return std::nullopt;
  local = stated->local ? *stated->local : local_of(stated->instant);
  return stated->instant;
}

}  // namespace lorvik::collector
