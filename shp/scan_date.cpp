#include "scan_date.h"

#include <string>

#include "ascii_text.h"
#include "gbk_char.h"

namespace lorvik::shp {

namespace {

constexpr uint32_t kYearSign = 0xC4EA;    // 年
constexpr uint32_t kMonthSign = 0xD4C2;   // 月
constexpr uint32_t kOClockSign = 0xB5E3;  // 点
constexpr uint32_t kHourSign = 0xCAB1;    // 时
constexpr uint32_t kMinuteSign = 0xB7D6;  // 分

enum ScanState { kSeek = 0, kYear, kMonth, kDay, kHour, kMinute, kSecond };

bool is_date_separator(uint32_t code, uint32_t sign) {
  return code == '-' || code == '.' || code == '/' || code == sign;
}

int32_t to_number(const std::string& digits) {
  int32_t value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  return value;
}

}  // namespace

std::optional<TimeCandidate> scanDate(std::string_view text) {
  std::string buffer;
  std::string fields[7];  // indexed by the state that fills them: year .. second
  int state = kSeek;
  size_t stopAt = text.size();
  bool stopped = false;

  auto take = [&](int field) {
    fields[field] = std::move(buffer);
    buffer.clear();
  };
  auto reset = [&] {
    buffer.clear();
    fields[kYear].clear();
    fields[kMonth].clear();
    fields[kDay].clear();
    state = kSeek;
  };

  for (size_t pos = 0; pos < text.size() && !stopped;) {
    const size_t width = gbk::char_length(text, pos);
    const uint32_t code = gbk::char_code(text, pos);
    pos += width;
    const bool digit = width == 1 && is_ascii_digit(static_cast<char>(code));
    if (digit) {
      if (state == kSeek) state = kYear;
      buffer.push_back(static_cast<char>(code));
      continue;
    }
    const size_t digits = buffer.size();
    switch (state) {
      case kSeek:
        break;
      case kYear:
      case kMonth:
        if (is_date_separator(code, state == kYear ? kYearSign : kMonthSign) && digits >= 1 && digits <= 4) {
          take(state);
          ++state;
        } else if (code != ' ') {
          reset();
        }
        break;
      case kDay:
        if (digits >= 1 && digits <= 4) {
          take(kDay);
          state = kHour;
        } else {
          reset();
        }
        break;
      case kHour:
        // Any other character, or a longer number, is passed over with the digits kept.
        if ((code == ' ' || code == ':' || code == kOClockSign || code == kHourSign) && digits >= 1 &&
            digits <= 2) {
          take(kHour);
          state = kMinute;
        }
        break;
      case kMinute:
        if (digits >= 1 && digits <= 2) {
          take(kMinute);
          if (code == ':' || code == kMinuteSign) {
            state = kSecond;
          } else {
            stopped = true;
          }
        }
        break;
      case kSecond:
        if (digits >= 1 && digits <= 2) take(kSecond);
        stopped = true;
        break;
    }
    if (stopped) stopAt = pos;
  }

  // Digits still buffered at the end belong to the field being read. An empty buffer
  // leaves the field as it is (a field taken just before a stop is kept).
  if (state >= kDay && !buffer.empty() && buffer.size() < 5) take(state);
  if (fields[kYear].empty() || fields[kMonth].empty() || fields[kDay].empty()) return std::nullopt;

  // A short year that is not "0x" was really a month: month/day/year order.
  if (fields[kYear].size() <= 2 && fields[kYear][0] != '0') {
    std::string oldYear = std::move(fields[kYear]);
    fields[kYear] = std::move(fields[kDay]);
    fields[kDay] = std::move(fields[kMonth]);
    fields[kMonth] = std::move(oldYear);
  }
  if (fields[kYear].size() == 2 && fields[kYear][0] == '0') fields[kYear].insert(0, "20");

  TimeCandidate date;
  date.year = to_number(fields[kYear]);
  date.month = to_number(fields[kMonth]);
  date.day = to_number(fields[kDay]);
  date.hour = to_number(fields[kHour]);
  date.minute = to_number(fields[kMinute]);
  date.second = to_number(fields[kSecond]);

  if (stopAt < text.size()) {
    const std::string_view rest = text.substr(stopAt);
    if ((rest.find("pm") != std::string_view::npos || rest.find("PM") != std::string_view::npos) &&
        date.hour < 12) {
      date.hour += 12;
    }
  }

  const bool valid = date.year != 0 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
                     date.day <= 31 && date.hour <= 23 && date.minute <= 59 && date.second <= 59;
  if (!valid) return std::nullopt;
  return date;
}

}  // namespace lorvik::shp
