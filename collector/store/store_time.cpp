#include "store/store_time.h"

#include <cstdio>

#include "time_text.h"

namespace lorvik::store {
namespace {

// Reads a run of digits (at most maxDigits) as a number; false when there is none.
bool read_number(std::string_view text, std::size_t& at, int maxDigits, int& value) {
  const std::size_t start = at;
  value = 0;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9' &&
         at - start < static_cast<std::size_t>(maxDigits))
    value = value * 10 + (text[at++] - '0');
  return at > start;
}

bool expect(std::string_view text, std::size_t& at, char c) {
  if (at >= text.size() || text[at] != c) return false;
  ++at;
  return true;
}

bool valid_date(const TimeParts& p) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (p.year < 1 || p.month < 1 || p.month > 12 || p.day < 1 || p.day > kDays[p.month - 1]) return false;
  const bool leap = (p.year % 4 == 0 && p.year % 100 != 0) || p.year % 400 == 0;
  return !(p.month == 2 && p.day == 29 && !leap);
}

// "YYYY-MM-DD HH:MM:SS" (every part read or made within its digits).
std::string format(const TimeParts& p) {
  if (p.year < 0 || p.year > 9999) {  // not from a parsed text; the clock of a far-off year
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", p.year, p.month, p.day, p.hour,
                  p.minute, p.second);
    return text;
  }
  return time_text(p.year, p.month, p.day, p.hour, p.minute, p.second);
}

bool parse(std::string_view text, TimeParts& p) {
  std::size_t at = 0;
  p = TimeParts{};
  if (!read_number(text, at, 4, p.year) || !expect(text, at, '-') || !read_number(text, at, 2, p.month) ||
      !expect(text, at, '-') || !read_number(text, at, 2, p.day))
    return false;
  if (at < text.size()) {
    if (!expect(text, at, ' ') || !read_number(text, at, 2, p.hour) || !expect(text, at, ':') ||
        !read_number(text, at, 2, p.minute) || !expect(text, at, ':') ||
        !read_number(text, at, 2, p.second) || at != text.size())
      return false;
  }
  return valid_date(p) && p.hour < 24 && p.minute < 60 && p.second < 60;
}

}  // namespace

std::string canonical_time(std::string_view text) {
  TimeParts parts;
  return parse(text, parts) ? format(parts) : std::string();
}

std::string now_time() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  TimeParts p{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
              local.tm_hour,        local.tm_min,     local.tm_sec};
  return format(p);
}

bool split_time(std::string_view text, TimeParts& parts) { return parse(text, parts); }

}  // namespace lorvik::store
