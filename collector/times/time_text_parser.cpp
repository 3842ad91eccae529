/*
 * Turns a date and time text into a std::tm together with flags for the fields the text really
 * gave. strtotime walks the bytes token by token and feeds numbers, month names and am/pm into one
 * Reading, whose finish then applies the markers, checks the date and writes the answer. A leading
 * run of six or more digits, even in number, goes through read_compact instead, which fills the
 * same Reading from a fixed layout, after which the walk goes on. read_canonical_time is a
 * separate short path for one exact form and uses no Reading. Nothing is kept between calls except
 * the table of unit words.
 */
#include "times/time_text_parser.h"

#include <array>
#include <string>

#include "platform/encoding.h"
#include "gbk_char.h"

namespace lorvik::collector {

namespace {

// Month lengths as 29 + a correction; February has its 29th day in leap years only.
constexpr std::array<int, 12> kMonthCorrection = {2, 0, 2, 1, 2, 1, 2, 2, 1, 2, 1, 2};

bool is_leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be known to lie in 1-12, since it indexes the table unchecked; callers
// test the range first. February 2011 gives 28, February 2012 gives 29.
int month_length(int month, int year) {
  const int length = 29 + kMonthCorrection[static_cast<std::size_t>(month - 1)];
  return (month == 2 && !is_leap(year)) ? 28 : length;
}

// Longest a month can be when the year is not known yet.
int longest_month(int month) { return 29 + kMonthCorrection[static_cast<std::size_t>(month - 1)]; }

bool is_digit(unsigned char c) { return c >= '0' && c <= '9'; }
bool is_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// Only the colon carries meaning among these; the others merely end a token, so "2012-3-5",
// "2012/3/5" and "2012.3.5" read alike.
bool is_separator(unsigned char c) {
  return c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '.' || c == '-' ||
         c == '/' || c == '\\';
}
unsigned char lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// The order matters: everything from HOUR on counts as time of day, the step from MINUTE to SECOND
// is made by adding one, and the values index the flag, word and value arrays.
enum Field { YEAR, MONTH, DAY, HOUR, MINUTE, SECOND, FIELD_COUNT };
constexpr int kFieldFlag[FIELD_COUNT] = {TIME_FLAG_YEAR, TIME_FLAG_MONTH,  TIME_FLAG_DAY,
                                         TIME_FLAG_HOUR, TIME_FLAG_MINUTE, TIME_FLAG_SECOND};

// The unit words that may follow a number, as GBK bytes.
struct UnitWords {
  std::array<std::string, FIELD_COUNT> word;
  UnitWords() {
    word[YEAR] = platform::utf8_to_gbk("年");
    word[MONTH] = platform::utf8_to_gbk("月");
    word[DAY] = platform::utf8_to_gbk("日");
    word[HOUR] = platform::utf8_to_gbk("时");
    word[MINUTE] = platform::utf8_to_gbk("分");
    word[SECOND] = platform::utf8_to_gbk("秒");
  }
};

// Built at the first call and kept, so the conversion to GBK is done once rather than for each
// text.
const UnitWords& unit_words() {
  static const UnitWords words;
  return words;
}

// Gathers the fields of one text. A flag means the text gave the field; a value may also stand
// there without a flag, as a default. Call finish once, at the end, because it changes the stored
// hour: 8 pm becomes 20, which a second call would refuse.
class Reading {
 public:
  bool has(Field f) const { return (flags_ & kFieldFlag[f]) != 0; }
  int get(Field f) const { return value_[f]; }

  // Sets a field once; a second value for the same field, or a time field out of range, fails.
  bool set(Field f, int v) {
    // Year and day are not range-checked here. The day's limit depends on month and year, which
    // may come later, so finish does it.
    if (has(f)) return false;
    if (f == HOUR && v >= 24) return false;
    if ((f == MINUTE || f == SECOND) && v >= 60) return false;
    if (f == MONTH && (v < 1 || v > 12)) return false;  // would fail the date check anyway
    value_[f] = v;
    flags_ |= kFieldFlag[f];
    if (f >= HOUR) flags_ |= TIME_FLAG_TIME_PART;
    return true;
  }

  // A value the text did not give, kept without its flag; a later token may still set it.
  void preset(Field f, int v) {
    if (!has(f)) value_[f] = v;
  }

  // For a number taken as the month before a month name appears. In "5 Mar 2012" the 5 is first
  // stored as month; "Mar" then moves it to the day and puts 3 in its place. If a day is already
  // set, the old month value is dropped.
  void replace_month(int month) {
    flags_ |= TIME_FLAG_SECOND_MONTH;
    if (!has(DAY)) set(DAY, value_[MONTH]);
    value_[MONTH] = month;
  }

  // A bare number outside a time part.
  bool bare_number(int v) {
    // Values that can be neither day nor month are years; 0 stands for 2000.
    if (v == 0 || (v >= 1900 && v <= 2036) || (v >= 70 && v <= 99) || (v >= 32 && v <= 36))
      return set(YEAR, v);
    // Small numbers fill month, then day, then year, so "3/5/12" is March 5, 2012. A number whose
    // month would be too short for the day already read is taken as the year instead: after 31, a
    // 4 cannot be April and becomes 2004.
    if (v >= 1 && v <= 12) {
      if (!has(MONTH)) {
        if (has(DAY) && value_[DAY] > longest_month(v)) return set(YEAR, v);
        return set(MONTH, v);
      }
      if (!has(DAY)) return set(DAY, v);
      return set(YEAR, v);
    }
    if (v >= 13 && v <= 31) {
      // With month 4 already set, 31 exceeds April's 30 days and becomes the year 2031.
      if (has(DAY) || (has(MONTH) && v > longest_month(value_[MONTH]))) return set(YEAR, v);
      return set(DAY, v);
    }
    // Other values, such as 50 or 350, fit no field, and the caller then refuses the whole text.
    return false;
  }

  void morning() { morning_ = true; }
  void afternoon() { afternoon_ = true; }

  // Applies the markers and checks the date; answers the flags or 0.
  int finish(std::tm* out) {
    // "pm" wins if both markers were seen. An hour above 12 contradicts it and fails, while "am"
    // leaves such an hour as it is.
    if (afternoon_) {
      flags_ |= TIME_FLAG_AFTERNOON;
      if (has(HOUR)) {
        if (value_[HOUR] > 12) return fail(out);
        if (value_[HOUR] < 12) value_[HOUR] += 12;  // 12 pm is noon
      }
    } else if (morning_ && has(HOUR) && value_[HOUR] == 12) {
      value_[HOUR] = 0;  // 12 am is midnight
    }
    // A text without a year has 0 here and so lands in 2000, with TIME_FLAG_YEAR left unset to
    // tell the caller. As 2000 is a leap year, February 29 without a year passes.
    int year = value_[YEAR];
    if (year >= 1900 && year <= 2036) {
    } else if (year >= 0 && year <= 35) {
      year += 2000;
    } else if (year >= 70 && year <= 99) {
      year += 1900;
    } else {
      return fail(out);
    }
    const int month = value_[MONTH];
    // A month that was neither given nor preset is still 0, so a lone "10:30" or an empty text
    // fails here.
    if (month < 1 || month > 12) return fail(out);
    // "Mar 2012" becomes March 1, with TIME_FLAG_DAY unset.
    const int day = has(DAY) ? value_[DAY] : 1;
    if (day < 1 || day > month_length(month, year)) return fail(out);
    if (!(flags_ & TIME_FLAG_TIME_PART)) flags_ |= TIME_FLAG_DATE_ONLY;
    if (out) {
      *out = std::tm{};
      out->tm_year = year - 1900;
      out->tm_mon = month - 1;
      out->tm_mday = day;
      out->tm_hour = value_[HOUR];
      out->tm_min = value_[MINUTE];
      out->tm_sec = value_[SECOND];
      // Tells mktime to work out for itself whether daylight saving time applies.
      out->tm_isdst = -1;
    }
    return flags_;
  }

  static int fail(std::tm* out) {
    if (out) {
      *out = std::tm{};
      out->tm_mday = 1;
    }
    return 0;
  }

 private:
  std::array<int, FIELD_COUNT> value_{};
  int flags_ = 0;
  bool morning_ = false;
  bool afternoon_ = false;
};

// Compact digit forms, each reading tried in order; the first valid one wins.
constexpr const char* kReadings14[] = {"YYYYMMDDhhmmss"};
constexpr const char* kReadings12[] = {"YYYYMMDDhhmm", "YYMMDDhhmmss"};
// The order decides between layouts that both fit: "1203050807" is December 3, 05:08:07, not March
// 5, 2012, 08:07.
constexpr const char* kReadings10[] = {"MMDDhhmmss", "YYMMDDhhmm", "YYYYMMDDhh"};
// The month-first layout cannot take a full date, because years from 1900 to 2035 begin with 19 or
// 20, which are no months: "20120305" fails it and is read as March 5, 2012.
constexpr const char* kReadings8[] = {"MMDDhhmm", "YYYYMMDD", "DDhhmmss", "YYMMDDhh"};
constexpr const char* kReadings6[] = {"YYMMDD", "hhmmss"};

int two_digits(std::string_view d, std::size_t at) { return (d[at] - '0') * 10 + (d[at + 1] - '0'); }

// Reads digits by one layout; false when a field is out of range.
bool try_compact(std::string_view digits, std::string_view layout, Reading& into) {
  // The digits must be as many as the layout has letters; read_compact ensures this by choosing
  // layouts by length.
  std::array<int, FIELD_COUNT> v{};
  std::array<bool, FIELD_COUNT> given{};
  for (std::size_t at = 0; at < layout.size();) {
    switch (layout[at]) {
      case 'Y':
        if (layout.substr(at, 4) == "YYYY") {
          v[YEAR] = two_digits(digits, at) * 100 + two_digits(digits, at + 2);
          // This also sends twelve digits on to their second layout: "120305080709" would be year
          // 1203, so it is read as 2012-03-05 08:07:09.
          if (v[YEAR] < 1900 || v[YEAR] > 2035) return false;
          at += 4;
        } else {
          const int yy = two_digits(digits, at);
          v[YEAR] = yy < 70 ? 2000 + yy : 1900 + yy;
          at += 2;
        }
        given[YEAR] = true;
        // The year has already moved past its own two or four digits, so the shared step of two
        // below must be skipped.
        continue;
      case 'M':
        v[MONTH] = two_digits(digits, at);
        given[MONTH] = true;
        break;
      case 'D':
        v[DAY] = two_digits(digits, at);
        given[DAY] = true;
        break;
      case 'h':
        v[HOUR] = two_digits(digits, at);
        given[HOUR] = true;
        break;
      case 'm':
        v[MINUTE] = two_digits(digits, at);
        given[MINUTE] = true;
        break;
      case 's':
        v[SECOND] = two_digits(digits, at);
        given[SECOND] = true;
        break;
    }
    at += 2;
  }
  if (given[MONTH] && (v[MONTH] < 1 || v[MONTH] > 12)) return false;
  if (given[DAY]) {
    // Without a month, January is assumed, which allows days up to 31. Without a year, February
    // may have 29.
    const int month = given[MONTH] ? v[MONTH] : 1;
    const int length = given[YEAR] ? month_length(month, v[YEAR]) : longest_month(month);
    if (v[DAY] < 1 || v[DAY] > length) return false;
  }
  if (v[HOUR] >= 24 || v[MINUTE] >= 60 || v[SECOND] >= 60) return false;
  // Fields the reading does not give take their lowest value (January, day 1, time 0) without
  // counting as given.
  for (int f = 0; f < FIELD_COUNT; ++f) {
    // The values were checked above and the Reading is new, so set cannot fail here.
    const Field field = static_cast<Field>(f);
    if (given[static_cast<std::size_t>(f)])
      into.set(field, v[static_cast<std::size_t>(f)]);
    else
      into.preset(field, (field == MONTH || field == DAY) ? 1 : 0);
  }
  return true;
}

}  // namespace

bool read_canonical_time(std::string_view text, std::tm* out) {
  // The length is tested first, which keeps the fixed positions below within the text.
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
      text[16] != ':')
    return false;
  // A two-digit field; 100, outside every range below, where a character is no digit.
  auto field = [text](std::size_t at) {
    // A character below '0' wraps round to a huge unsigned value, so one comparison with 9 rejects
    // characters on both sides of the digits.
    const unsigned high = static_cast<unsigned char>(text[at]) - unsigned{'0'};
    const unsigned low = static_cast<unsigned char>(text[at + 1]) - unsigned{'0'};
    return high <= 9 && low <= 9 ? static_cast<int>(high * 10 + low) : 100;
  };
  const int century = field(0);
  const int yearOfCentury = field(2);
  // Needed before the sum: in "19x5" the second half would count as 100, and 1900 + 100 would pass
  // as the year 2000.
  if (century > 99 || yearOfCentury > 99) return false;
  const int year = century * 100 + yearOfCentury;
  const int month = field(5);
  const int day = field(8);
  const int hour = field(11);
  const int minute = field(14);
  const int second = field(17);
  if (year < 1900 || year > 2036 || month < 1 || month > 12 || day < 1 || day > month_length(month, year) ||
      hour >= 24 || minute >= 60 || second >= 60)
    return false;
  *out = std::tm{};
  out->tm_year = year - 1900;
  out->tm_mon = month - 1;
  out->tm_mday = day;
  out->tm_hour = hour;
  out->tm_min = minute;
  out->tm_sec = second;
  out->tm_isdst = -1;
  return true;
}

namespace {

bool read_compact(std::string_view digits, Reading& into) {
  auto try_all = [&](auto& readings) {
    for (const char* layout : readings) {
      // Each layout starts from an empty Reading, and the result is copied only on success.
      Reading r;
      if (try_compact(digits, layout, r)) {
        into = r;
        return true;
      }
    }
    return false;
  };
  switch (digits.size()) {
    case 14:
      return try_all(kReadings14);
    case 12:
      return try_all(kReadings12);
    case 10:
      return try_all(kReadings10);
    case 8:
      return try_all(kReadings8);
    case 6:
      return try_all(kReadings6);
    // Longer even runs, such as 16 digits, have no layout, and strtotime then refuses the text.
    default:
      return false;
  }
}

constexpr std::string_view kMonthNames[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                            "jul", "aug", "sep", "oct", "nov", "dec"};
constexpr std::string_view kWeekdayNames[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

// Only the first three letters are compared, in either case, so "Mar", "MARCH" and "march" all
// match.
bool starts_with_name(std::string_view word, std::string_view name) {
  if (word.size() < 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    if (lower(static_cast<unsigned char>(word[i])) != static_cast<unsigned char>(name[i])) return false;
  }
  return true;
}

bool is_ordinal_suffix(std::string_view rest) {
  if (rest.size() < 2) return false;
  const std::string_view s = rest.substr(0, 2);
  return s == "st" || s == "nd" || s == "rd" || s == "th";
}

}  // namespace

int strtotime(std::string_view text, std::tm* out) {
  const UnitWords& units = unit_words();
  const std::size_t n = text.size();
  std::size_t pos = 0;
  while (pos < n && (text[pos] == ' ' || text[pos] == '\t')) ++pos;

  Reading r;
  bool firstToken = true;
  int timeField = -1;  // inside a time part: the next field to fill (MINUTE, SECOND), else -1

  while (pos < n) {
    bool colonBefore = false;
    while (pos < n && is_separator(static_cast<unsigned char>(text[pos]))) {
      // Remembered because a number goes on with a time of day only after a colon: in "10:30 15"
      // the 15 is not the seconds but a bare number.
      if (text[pos] == ':') colonBefore = true;
      ++pos;
    }
    if (pos >= n) break;
    const unsigned char c = static_cast<unsigned char>(text[pos]);

    if (is_digit(c)) {
      const std::size_t start = pos;
      while (pos < n && is_digit(static_cast<unsigned char>(text[pos]))) ++pos;
      const std::string_view digits = text.substr(start, pos - start);
      if (firstToken && digits.size() >= 6 && digits.size() % 2 == 0) {
        if (!read_compact(digits, r)) return Reading::fail(out);
        firstToken = false;
        // "201203050807:00": a compact form that stops inside the time of day goes on with it.
        if (r.has(MINUTE) && !r.has(SECOND))
          timeField = SECOND;
        else if (r.has(HOUR) && !r.has(MINUTE))
          timeField = MINUTE;
        continue;
      }
      firstToken = false;
      int value = 0;
      // Stops growing once past 100000, so a long run of digits cannot overflow; such a value is
      // far outside every field's range and fails later.
      for (char d : digits) value = value > 100000 ? value : value * 10 + (d - '0');

      if (is_ordinal_suffix(text.substr(pos))) {
        pos += 2;
        if (!r.set(DAY, value)) return Reading::fail(out);
        timeField = -1;
        continue;
      }
      // Blanks may stand between a number and its unit word. The unit decides the field whatever
      // the order, and it is tried before the colon rules.
      std::size_t unitAt = pos;
      while (unitAt < n && (text[unitAt] == ' ' || text[unitAt] == '\t')) ++unitAt;
      int unit = -1;
      const bool wordFollows = unitAt < n && gbk::is_lead_byte(static_cast<unsigned char>(text[unitAt]));
      for (int f = 0; wordFollows && f < FIELD_COUNT && unit < 0; ++f) {
        if (text.substr(unitAt).starts_with(units.word[static_cast<std::size_t>(f)])) unit = f;
      }
      if (unit >= 0) {
        pos = unitAt + units.word[static_cast<std::size_t>(unit)].size();
        if (!r.set(static_cast<Field>(unit), value)) return Reading::fail(out);
        timeField = -1;
        continue;
      }
      // In "10:30:15" the colon after 10 makes it the hour, 30 then fills the minute and 15 the
      // second, after which no time field is open.
      if (timeField >= 0 && colonBefore) {
        if (!r.set(static_cast<Field>(timeField), value)) return Reading::fail(out);
        timeField = timeField == SECOND ? -1 : timeField + 1;
        continue;
      }
      timeField = -1;
      if (pos < n && text[pos] == ':') {
        // An hour out of range, as in "24:00", or a second time of day refuses the whole text.
        if (!r.set(HOUR, value)) return Reading::fail(out);
        timeField = MINUTE;
        continue;
      }
      if (!r.bare_number(value)) return Reading::fail(out);
      continue;
    }

    if (is_letter(c)) {
      const std::size_t start = pos;
      while (pos < n && is_letter(static_cast<unsigned char>(text[pos]))) ++pos;
      const std::string_view word = text.substr(start, pos - start);
      bool known = false;
      for (std::size_t m = 0; m < 12 && !known; ++m) {
        if (!starts_with_name(word, kMonthNames[m])) continue;
        known = true;
        const int month = static_cast<int>(m) + 1;
        if (r.has(MONTH))
          r.replace_month(month);
        else
          r.set(MONTH, month);
      }
      for (std::size_t d = 0; d < 7 && !known; ++d) known = starts_with_name(word, kWeekdayNames[d]);
      if (!known && (word == "am" || word == "AM")) {
        r.morning();
        known = true;
      }
      if (!known && (word == "pm" || word == "PM")) {
        r.afternoon();
        known = true;
      }
      // An unknown word at the start refuses the text, but later it only ends the reading:
      // "2012-03-05 views 350" gives the date and never reaches the 350.
      if (!known) {
        if (firstToken) return Reading::fail(out);
        break;
      }
      firstToken = false;
      timeField = -1;
      continue;
    }

    // The first-token mark stays set, so compact digits after such words are still recognised.
    // Whole characters are stepped over because the second byte of a GBK character can equal an
    // ASCII letter.
    if (gbk::is_lead_byte(c)) {
      // Words in Chinese around the date ("发布于", "星期三") are passed over.
      while (pos < n && gbk::is_lead_byte(static_cast<unsigned char>(text[pos])))
        pos += gbk::char_length(text, pos);
      continue;
    }

    // Anything else ends the reading.
    if (firstToken) return Reading::fail(out);
    break;
  }
  return r.finish(out);
}

}  // namespace lorvik::collector
