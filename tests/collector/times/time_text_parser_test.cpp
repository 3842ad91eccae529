#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "times/time_text_parser.h"
#include "platform/encoding.h"

namespace lorvik::collector {

namespace {

struct Case {
  const char* text;  // UTF-8 here, GBK when parsed
  int flags;
  const char* fields;  // the broken-down time, or "" when the reading fails
};

constexpr int kDateOnly = TIME_FLAG_YEAR | TIME_FLAG_MONTH | TIME_FLAG_DAY | TIME_FLAG_DATE_ONLY;

const Case kCases[] = {
    {"2012-03-05 08:07:09", kCompleteDateTime, "2012-03-05 08:07:09"},
    {"  2012.3.5, 8:07:09", kCompleteDateTime, "2012-03-05 08:07:09"},
    {"2012\\3\\5 8:7:9", kCompleteDateTime, "2012-03-05 08:07:09"},
    {"2012年3月5日 10时30分15秒", kCompleteDateTime, "2012-03-05 10:30:15"},
    {"2012 年 3 月 5 日", kDateOnly, "2012-03-05 00:00:00"},
    {"2012年3月", TIME_FLAG_YEAR | TIME_FLAG_MONTH | TIME_FLAG_DATE_ONLY, "2012-03-01 00:00:00"},
    // Numbers up to 12 fill month, then day, then year.
    {"12-3-5 8:07:09", kCompleteDateTime, "2005-12-03 08:07:09"},
    // Validation: month lengths and leap years.
    {"2013-02-29 10:00:00", 0, ""},
    {"2012-02-29 10:00:00", kCompleteDateTime, "2012-02-29 10:00:00"},
    {"1900-02-29 00:00:00", 0, ""},
    {"2000-02-29 00:00:00", kCompleteDateTime, "2000-02-29 00:00:00"},
    {"2012-04-31 00:00:00", 0, ""},
    {"70月 21", 0, ""},    // a month out of range, then a number that asks for its length
    {"2012-2-30", 0, ""},  // 30 cannot be a February day, and the year is taken
    {"30 4 2012", kDateOnly, "2012-04-30 00:00:00"},
    {"2012-13-05", kDateOnly, "2012-05-13 00:00:00"},  // 13 can only be the day
    {"99-1-2 3:04:05", kCompleteDateTime, "1999-01-02 03:04:05"},
    {"2037-01-01 00:00:00", 0, ""},
    {"25:00 2012-03-05", 0, ""},
    {"2012-03-05 08:61", 0, ""},
    // Compact digit forms, by length, first valid reading.
    {"20120305080709", kCompleteDateTime, "2012-03-05 08:07:09"},
    {"201203050807", kCompleteDateTime - TIME_FLAG_SECOND, "2012-03-05 08:07:00"},
    {"991231235959", kCompleteDateTime, "1999-12-31 23:59:59"},
    {"201203050807:09", kCompleteDateTime, "2012-03-05 08:07:09"},
    {"1203050807",
     TIME_FLAG_MONTH | TIME_FLAG_DAY | TIME_FLAG_HOUR | TIME_FLAG_MINUTE | TIME_FLAG_SECOND |
         TIME_FLAG_TIME_PART,
     "2000-12-03 05:08:07"},
    {"1303050807", kCompleteDateTime - TIME_FLAG_SECOND, "2013-03-05 08:07:00"},
    {"2012030508", kCompleteDateTime - TIME_FLAG_SECOND,
     "2020-12-03 05:08:00"},  // YYMMDDhhmm before YYYYMMDDhh
    {"1999123123", TIME_FLAG_YEAR | TIME_FLAG_MONTH | TIME_FLAG_DAY | TIME_FLAG_HOUR | TIME_FLAG_TIME_PART,
     "1999-12-31 23:00:00"},
    {"03050807", TIME_FLAG_MONTH | TIME_FLAG_DAY | TIME_FLAG_HOUR | TIME_FLAG_MINUTE | TIME_FLAG_TIME_PART,
     "2000-03-05 08:07:00"},
    {"20120305", kDateOnly, "2012-03-05 00:00:00"},
    {"20120305 08:07:09", kCompleteDateTime, "2012-03-05 08:07:09"},
    {"31235959", TIME_FLAG_DAY | TIME_FLAG_HOUR | TIME_FLAG_MINUTE | TIME_FLAG_SECOND | TIME_FLAG_TIME_PART,
     "2000-01-31 23:59:59"},
    {"130302", kDateOnly, "2013-03-02 00:00:00"},
    {"99999999", 0, ""},
    {"2012030", 0, ""},     // odd length: a bare number above 36
    {"1362182703", 0, ""},  // no reading of ten digits fits a time stamp
    // English forms and markers.
    {"Mar 5, 2012 8:07:09 pm", kCompleteDateTime | TIME_FLAG_AFTERNOON, "2012-03-05 20:07:09"},
    {"5th March 2012", kDateOnly, "2012-03-05 00:00:00"},
    {"Mon, 05 Mar 2012 08:07:09", kCompleteDateTime | TIME_FLAG_SECOND_MONTH, "2012-03-05 08:07:09"},
    {"2012-03-05 12:30:00 PM", kCompleteDateTime | TIME_FLAG_AFTERNOON, "2012-03-05 12:30:00"},
    {"2012-03-05 12:30:00 am", kCompleteDateTime, "2012-03-05 00:30:00"},
    {"2012-03-05 13:30:00 pm", 0, ""},
    {"DEC 24 2012 10:00:00", kCompleteDateTime, "2012-12-24 10:00:00"},
    // What ends the reading.
    {"abc 2012-03-05", 0, ""},
    {"2012-03-05 08:07:09xyz", kCompleteDateTime, "2012-03-05 08:07:09"},
    {"2012-03-05 08:07:09+0800", kCompleteDateTime, "2012-03-05 08:07:09"},
    {"发布时间：2012-03-05 08:07:09", kCompleteDateTime, "2012-03-05 08:07:09"},
    {"10:30", 0, ""},  // no month
    {"5分钟前", 0, ""},
    {"", 0, ""},
};

std::string fields_of(const std::tm& t) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buffer;
}

TEST(StrToTime, Table) {
  for (const Case& c : kCases) {
    std::tm t{};
    t.tm_year = 77;  // must be overwritten
    const int flags = strtotime(platform::utf8_to_gbk(c.text), &t);
    EXPECT_EQ(flags, c.flags) << "\"" << c.text << "\"";
    if (c.flags != 0) {
      EXPECT_EQ(fields_of(t), c.fields) << "\"" << c.text << "\"";
    } else {
      EXPECT_EQ(fields_of(t), "1900-01-01 00:00:00") << "\"" << c.text << "\" must leave a cleared time";
    }
  }
}

// The canonical reader must read every text it takes exactly as the general reader does, and take
// every text of the canonical form and of the years it covers that the general reader reads as
// it stands (not "1900-13-01", which that reads as 13 January).
TEST(StrToTime, CanonicalReaderAgreesWithTheGeneralReader) {
  std::vector<std::string> texts;
  char buffer[64];
  for (int year : {0, 12, 70, 1899, 1900, 1970, 2000, 2012, 2023, 2024, 2035, 2036, 2037, 9999})
    for (int month : {0, 1, 2, 4, 12, 13})
      for (int day : {0, 1, 12, 13, 28, 29, 30, 31, 32})
        for (int hour : {0, 12, 23, 24})
          for (int minute : {0, 59, 60})
            for (int second : {0, 59, 60, 99}) {
              std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                            minute, second);
              texts.push_back(buffer);
            }
  // Near misses of the form: other separators, missing or extra parts, digits short or long.
  for (const char* text :
       {"2012-03-05 08:07:0", "2012-03-05 08:07:090", "2012-03-05T08:07:09", "2012/03/05 08:07:09",
        "2012-03-05  8:07:09", " 2012-03-05 08:07:0", "2012-03-05 08:07", "2012-3-05 08:07:09",
        "2012-03-05 08.07:09", "201a-03-05 08:07:09", "2012-03-05 08:07:0x", "2012-03-05 08:07:09 ",
        "20120305080709", "", "2012-03-05\t08:07:09", "2012-03-05 08:07:09\n"})
    texts.push_back(text);

  for (const std::string& text : texts) {
    SCOPED_TRACE("\"" + text + "\"");
    std::tm canonical{};
    canonical.tm_year = 77;  // left as it is where the text is not taken
    std::tm general{};
    const bool taken = read_canonical_time(text, &canonical);
    const int flags = strtotime(text, &general);
    const bool shaped = text.size() == 19 && text[4] == '-' && text[7] == '-' && text[10] == ' ' &&
                        text[13] == ':' && text[16] == ':';
    const int year = shaped ? std::stoi(text.substr(0, 4)) : 0;
    EXPECT_EQ(taken, shaped && flags == kCompleteDateTime && year >= 1900 && year <= 2036 &&
                         fields_of(general) == text);
    if (!taken) {
      EXPECT_EQ(canonical.tm_year, 77);
      continue;
    }
    EXPECT_EQ(fields_of(canonical), fields_of(general));
    EXPECT_EQ(canonical.tm_isdst, general.tm_isdst);
    EXPECT_EQ(canonical.tm_wday, general.tm_wday);
    EXPECT_EQ(canonical.tm_yday, general.tm_yday);
  }
}

}  // namespace

}  // namespace lorvik::collector
