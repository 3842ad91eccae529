#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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

}  // namespace

}  // namespace lorvik::collector
