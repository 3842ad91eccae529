#include "times/publish_time.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "core/engine_ids.h"
#include "util/pattern_match.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "core/clock_texts.h"
#include "util/string_helpers.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kWorkBufferBytes = 4999;  // longest text the rules work on
constexpr int kSecondsPerMinute = 60;
constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
constexpr int kFallbackAge = 155520000;  // 1800 days

// The GBK forms of the words the rules look for, converted once.
struct Words {
  std::string hoursAgo = platform::utf8_to_gbk("小时前");
  std::string minutesAgo = platform::utf8_to_gbk("分钟前");
  std::string secondsAgo = platform::utf8_to_gbk("秒前");
  std::string daysAgo = platform::utf8_to_gbk("天前");
  std::string oneDayAgo = platform::utf8_to_gbk("1天前");
  std::string twoDaysAgo = platform::utf8_to_gbk("2天前");
  std::string threeDaysAgo = platform::utf8_to_gbk("3天前");
  std::string dayBeforeYesterday = platform::utf8_to_gbk("前天");
  std::string yesterday = platform::utf8_to_gbk("昨天");
  std::string today = platform::utf8_to_gbk("今天");
  std::string todayBlank = platform::utf8_to_gbk("今天 ");
  std::string justNow = platform::utf8_to_gbk("刚刚");
  std::string year = platform::utf8_to_gbk("年");
  std::string month = platform::utf8_to_gbk("月");
  std::string day = platform::utf8_to_gbk("日");
  std::string year2010 = platform::utf8_to_gbk("2010年");
};

const Words& words() {
  static const Words w;
  return w;
}

// The fallback patterns, tried in this order on the raw text.
enum Fallback {
  DATE_HM,   // 2012-3-5 8:07
  DATE_HMS,  // 2012-3-5 8:07:09
  DAY_BEFORE_YESTERDAY,
  SHORT_DATE_HMS,  // 12-3-5 8:07:09
  SHORT_DATE_HM,   // 12-3-5 8:07
  SLASH_DATE_HMS,  // 2012/3/5 8:07:09
  SLASH_DATE_HM,   // 2012/3/5 8:07
  TIME_HM,         // 8:07
  MINUTES_AGO,
  HOURS_AGO,
  DAYS_AGO,
  FALLBACK_COUNT
};

struct FallbackPatterns {
  std::vector<std::unique_ptr<CompiledPattern>> compiled;
  FallbackPatterns() {
    const Words& w = words();
    const std::string texts[FALLBACK_COUNT] = {
        "\\d\\d\\d\\d-\\d{1,2}-\\d{1,2} \\d{1,2}:\\d{1,2}",
        "\\d\\d\\d\\d-\\d{1,2}-\\d{1,2} \\d{1,2}:\\d{1,2}:\\d{1,2}",
        w.dayBeforeYesterday + " \\d\\d:\\d\\d",
        "\\d\\d-\\d{1,2}-\\d{1,2} \\d{1,2}:\\d{1,2}:\\d{1,2}",
        "\\d\\d-\\d{1,2}-\\d{1,2} \\d{1,2}:\\d{1,2}",
        "\\d\\d\\d\\d/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{1,2}:\\d{1,2}",
        "\\d\\d\\d\\d/\\d{1,2}/\\d{1,2} \\d{1,2}:\\d{1,2}",
        "\\d{1,2}:\\d{1,2}",
        "\\d{1,2}" + w.minutesAgo,
        "\\d{1,2}" + w.hoursAgo,
        "\\d{1,2}" + w.daysAgo,
    };
    for (const std::string& t : texts) compiled.push_back(std::make_unique<CompiledPattern>(t));
  }
};

const FallbackPatterns& fallback_patterns() {
  static const FallbackPatterns patterns;
  return patterns;
}

bool contains(std::string_view text, std::string_view word) {
  return ekel_Find(text, word, 0) != std::string_view::npos;
}

// "%04d-%02d-%02d %02d:%02d:%02d" of a validated reading, written without printf: this runs
// for every result item.
std::string canonical(const std::tm& t) {
  std::string out = "0000-00-00 00:00:00";
  auto put = [&out](std::size_t at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10)
      out[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
  };
  put(0, t.tm_year + 1900, 4);
  put(5, t.tm_mon + 1, 2);
  put(8, t.tm_mday, 2);
  put(11, t.tm_hour, 2);
  put(14, t.tm_min, 2);
  put(17, t.tm_sec, 2);
  return out;
}

// "now" minus a count of units, as the clock text "%d-%d-%d %d:%d:%d".
std::string now_minus(long long units, int unitSeconds) {
  const long long back = std::clamp(units * unitSeconds, 0LL, static_cast<long long>(INT_MAX));
  return get_before_cur_time(static_cast<int>(back));
}

std::string now_text() { return get_cur_time(); }

// The number written directly in front of pos (blanks between are allowed); 0 when none.
long long number_before(std::string_view text, std::size_t pos) {
  std::size_t end = pos;
  while (end > 0 && text[end - 1] == ' ') --end;
  std::size_t begin = end;
  while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') --begin;
  return strtoint(text.substr(begin, end - begin));
}

std::string from_first_20(std::string_view raw) {
  const std::size_t at = raw.find("20");
  return at == std::string_view::npos ? std::string() : std::string(raw.substr(at));
}

std::string unix_seconds_text(std::string_view raw) {
  const std::time_t seconds = strtoint(raw);
  std::tm t{};
  localtime_r(&seconds, &t);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buffer;
}

// Relative forms shared by engines 3 and 8: the count stands at the start of the text.
bool seconds_minutes_hours_ago(std::string_view raw, std::string& c) {
  const Words& w = words();
  const long long n = strtoint(raw);
  if (contains(raw, w.secondsAgo)) {
    c = now_minus(n, 1);
  } else if (contains(raw, w.minutesAgo)) {
    c = now_minus(n, kSecondsPerMinute);
  } else if (contains(raw, w.hoursAgo)) {
    c = now_minus(n, kSecondsPerHour);
  } else {
    return false;
  }
  return true;
}

// The candidate text of the engine's own rule; empty for engines without one.
std::string engine_candidate(int engineId, std::string_view raw) {
  const Words& w = words();
  std::string c;
  switch (engineId) {
    case 1:
      return from_first_20(raw);
    case 2: {
      const std::size_t at = ekel_Find(raw, w.hoursAgo, 0);
      if (at != std::string_view::npos && at <= 2)
        return now_minus(strtoint(raw.substr(0, at)), kSecondsPerHour);
      if (contains(raw, w.oneDayAgo)) return now_minus(1, kSecondsPerDay);
      return std::string(raw) + " 00:00:00";
    }
    case 3:
      if (seconds_minutes_hours_ago(raw, c)) return c;
      return std::string(raw) + ":00";
    case 8:
      if (seconds_minutes_hours_ago(raw, c)) return c;
      if (contains(raw, w.oneDayAgo)) return now_minus(1, kSecondsPerDay);
      if (contains(raw, w.twoDaysAgo)) return now_minus(2, kSecondsPerDay);
      if (contains(raw, w.threeDaysAgo)) return now_minus(3, kSecondsPerDay);
      return std::string(raw) + " 00:00:00";
    case 4:
    case kEngineMicroblogSearch:
      return std::string(raw);
    case 5:
    case kEngineForumSearch:
    case 14:
    case kEngineSohuMicroblog:
      return std::string(raw) + ":00";
    case 6:
    case 13:
      if (contains(raw, w.minutesAgo) || contains(raw, w.hoursAgo)) return now_text();
      if (contains(raw, w.oneDayAgo)) return now_minus(1, kSecondsPerDay);
      return std::string(raw) + " 00:00:00";
    case 10: {
      if (contains(raw, w.minutesAgo) || contains(raw, w.hoursAgo)) return now_text();
      std::string t = contains(raw, w.year) ? std::string(raw) : w.year2010 + std::string(raw);
      t = nli_replace_with_string(t, w.year, "-");
      t = nli_replace_with_string(t, w.month, "-");
      t = nli_replace_with_string(t, w.day, "");
      return t + " 00:00:00";
    }
    case 11:
      return std::string(raw) + " 00:00:00";
    case kEngineWebSearch: {
      const std::size_t at = ekel_Find(raw, w.hoursAgo, 0);
      if (at != std::string_view::npos) {
        const std::size_t blank = at > 0 ? raw.rfind(' ', at - 1) : std::string_view::npos;
        const std::size_t from = blank == std::string_view::npos ? 0 : blank + 1;
        std::size_t to = from;
        while (to < at && to < from + 2 && raw[to] >= '0' && raw[to] <= '9') ++to;
        return now_minus(strtoint(raw.substr(from, to - from)), kSecondsPerHour);
      }
      const std::string tail = from_first_20(raw);
      return tail + " 00:00:00";
    }
    case kEngineSinaMicroblog:
    case kEngineWeixinArticles:
      return unix_seconds_text(raw);
    case kEngineFixedCookieMicroblog:
      if (contains(raw, w.minutesAgo)) return now_text();
      if (contains(raw, w.todayBlank))
        return std::string(get_cur_time2()) + nli_replace_with_string(raw, w.todayBlank, " ") + ":00";
      c = nli_replace_with_string(raw, w.month, "-");
      c = nli_replace_with_string(c, w.day, "");
      return std::string(get_cur_time3()) + "-" + c + ":00";
    case kEngineQQMicroblog: {
      const std::string t = nli_replace_with_string(raw, " ", "");
      if (contains(t, w.minutesAgo) || contains(t, w.justNow) || contains(t, w.secondsAgo)) return now_text();
      if (contains(t, w.today))
        return std::string(get_cur_time2()) + nli_replace_with_string(t, w.today, " ") + ":00";
      if (contains(t, w.yesterday))
        return std::string(get_before_cur_time2(kSecondsPerDay)) +
               nli_replace_with_string(t, w.yesterday, " ") + ":00";
      c = nli_replace_with_string(t, w.month, "-");
      c = nli_replace_with_string(c, w.day, " ");
      return std::string(get_cur_time3()) + "-" + c + ":00";
    }
    case kEngineNewsSearch: {
      std::size_t at = ekel_Find(raw, w.minutesAgo, 0);
      if (at != std::string_view::npos) return now_minus(number_before(raw, at), kSecondsPerMinute);
      at = ekel_Find(raw, w.hoursAgo, 0);
      if (at != std::string_view::npos) return now_minus(number_before(raw, at), kSecondsPerHour);
      at = ekel_Find(raw, w.daysAgo, 0);
      if (at != std::string_view::npos) return now_minus(number_before(raw, at), kSecondsPerDay);
      return std::string(raw) + " 00:00:00";
    }
    default:
      return std::string();
  }
}

// The candidate from the first fallback pattern that matches the raw text; empty when none.
std::string fallback_candidate(std::string_view raw) {
  const Words& w = words();
  const FallbackPatterns& patterns = fallback_patterns();
  std::vector<std::string> found;
  for (int p = 0; p < FALLBACK_COUNT; ++p) {
    found.clear();
    if (patterns.compiled[static_cast<std::size_t>(p)]->match_all(raw, 1, found) < 1) continue;
    std::string m = std::move(found.front());
    if (!m.empty() && m.back() == '\n') m.pop_back();  // the stored form ends in a line feed
    switch (static_cast<Fallback>(p)) {
      case DATE_HM:
        return m + ":00";
      case DATE_HMS:
        return m;
      case DAY_BEFORE_YESTERDAY:
        return std::string(get_before_cur_time2(2 * kSecondsPerDay)) +
               nli_replace_with_string(m, w.dayBeforeYesterday, " ") + ":00";
      case SHORT_DATE_HMS:
        return "20" + m;
      case SHORT_DATE_HM:
        return "20" + m + ":00";
      case SLASH_DATE_HMS:
        return nli_replace_with_string(m, "/", "-");
      case SLASH_DATE_HM:
        return nli_replace_with_string(m, "/", "-") + ":00";
      case TIME_HM:
        return std::string(get_cur_time2()) + " " + m + ":00";
      case MINUTES_AGO:
        return now_minus(strtoint(m), kSecondsPerMinute);
      case HOURS_AGO:
        return now_minus(strtoint(m), kSecondsPerHour);
      case DAYS_AGO:
        return now_minus(strtoint(m), kSecondsPerDay);
      case FALLBACK_COUNT:
        break;
    }
  }
  return std::string();
}

}  // namespace

std::string special_process_publishtime(int engineId, std::string_view rawText) {
  const std::string_view raw = rawText.substr(0, std::min(rawText.size(), kWorkBufferBytes));
  std::tm t{};
  if (strtotime(raw, &t) == kCompleteDateTime) return canonical(t);

  std::string c = engine_candidate(engineId, raw);
  if (c.size() > kWorkBufferBytes) c.resize(kWorkBufferBytes);
  if (!c.empty() && strtotime(c, &t) == kCompleteDateTime) return canonical(t);

  c = fallback_candidate(raw);
  if (c.size() > kWorkBufferBytes) c.resize(kWorkBufferBytes);
  if (!c.empty() && strtotime(c, &t) == kCompleteDateTime) return canonical(t);

  return SecondtoTimeStr(get_cur_time_second() - kFallbackAge);
}

int TimeStrtoSecond(std::string_view text) {
  std::tm t{};
  strtotime(text, &t);
  t.tm_isdst = -1;
  const long long seconds = static_cast<long long>(std::mktime(&t));
  return static_cast<int>(
      std::clamp(seconds, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

int distance_curtime(std::string_view timeText, long long intervalSeconds) {
  const long long now = static_cast<long long>(platform::now());
  return now - TimeStrtoSecond(timeText) <= intervalSeconds ? 1 : 0;
}

}  // namespace lorvik::collector
