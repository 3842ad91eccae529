#include <gtest/gtest.h>

#include <string>

#include "times/publish_time.h"
#include "china_clock_fixture.h"
#include "platform/encoding.h"

namespace lorvik::collector {

namespace {

struct Case {
  int engineId;
  const char* raw;  // UTF-8 here, GBK when handed over
  const char* expected;
};

// Now is 2013-03-02 08:05:03; 1800 days back is 2008-03-28 08:05:03.
constexpr const char* kTooOld = "2008-03-28 08:05:03";

const Case kCases[] = {
    // Engines without a rule of their own.
    {0, "2012-3-5 8:07", "2012-03-05 08:07:00"},
    {0, "12-03-05 08:07", "2012-03-05 08:07:00"},
    {0, "2012/03/05 08:07:09", "2012-03-05 08:07:09"},
    {0, "2012/3/5 8:07", "2012-03-05 08:07:00"},
    {0, "12-3-5 8:07:09", "2005-12-03 08:07:09"},  // complete as it stands: month, day, year
    {0, "前天 09:30", "2013-02-28 09:30:00"},
    {0, "5分钟前", "2013-03-02 08:00:03"},
    {0, "3小时前", "2013-03-02 05:05:03"},
    {0, "12天前", "2013-02-18 08:05:03"},
    {0, "10:30", "2013-03-02 10:30:00"},
    {0, "发布于 2012-03-05 08:07:09 来源", "2012-03-05 08:07:09"},
    {0, "2013-02-29 10:00:00", kTooOld},  // no 29 February in 2013
    {0, "2012-02-29 10:00:00", "2012-02-29 10:00:00"},
    {0, "20120305080709", "2012-03-05 08:07:09"},
    {0, "991231235959", "1999-12-31 23:59:59"},  // not a valid YYYYMMDDhhmm, so YYMMDDhhmmss
    {0, "yesterday", kTooOld},
    {0, "", kTooOld},
    {99, "2012-03-05", kTooOld},
    // Engine-specific rules.
    {1, "abc2012-03-05 08:07:09", "2012-03-05 08:07:09"},
    {2, "3小时前", "2013-03-02 05:05:03"},
    {2, "12小时前", "2013-03-01 20:05:03"},
    {2, "1天前", "2013-03-01 08:05:03"},
    {2, "2012-03-05", "2012-03-05 00:00:00"},
    {3, "30秒前", "2013-03-02 08:04:33"},
    {3, "10分钟前", "2013-03-02 07:55:03"},
    {3, "2012-03-05 08:07", "2012-03-05 08:07:00"},
    {5, "2012-03-05 08:07", "2012-03-05 08:07:00"},
    {6, "5分钟前", "2013-03-02 08:05:03"},
    {6, "1天前", "2013-03-01 08:05:03"},
    {8, "2天前", "2013-02-28 08:05:03"},
    {8, "3天前", "2013-02-27 08:05:03"},
    {8, "2小时前", "2013-03-02 06:05:03"},
    {8, "2012-03-05", "2012-03-05 00:00:00"},
    {10, "3月5日", "2010-03-05 00:00:00"},
    {10, "2012年3月5日", "2012-03-05 00:00:00"},
    {10, "7小时前", "2013-03-02 08:05:03"},
    {11, "2012-03-05", "2012-03-05 00:00:00"},
    {12, "新浪网 3小时前", "2013-03-02 05:05:03"},
    {12, "来源 2012-03-05", "2012-03-05 00:00:00"},
    {15, "1331000000", "2012-03-06 10:13:20"},
    {19, "1362182703", "2013-03-02 08:05:03"},
    {17, "今天 10:30", "2013-03-02 10:30:00"},
    {17, "3月5日 10:30", "2013-03-05 10:30:00"},
    {17, "8分钟前", "2013-03-02 08:05:03"},
    {20, "刚刚", "2013-03-02 08:05:03"},
    {20, "今天 10:30", "2013-03-02 10:30:00"},
    {20, "昨天 10:30", "2013-03-01 10:30:00"},
    {20, "3月5日 10:30", "2013-03-05 10:30:00"},
    {21, "3 天前", "2013-02-27 08:05:03"},
    {21, "20分钟前", "2013-03-02 07:45:03"},
    {21, "分钟前", "2013-03-02 08:05:03"},  // no count: 0 units
    {21, "2012-03-05", "2012-03-05 00:00:00"},
};

class PublishTime : public FixedClockTest {};

TEST_F(PublishTime, EveryFormGivesItsCanonicalText) {
  for (const Case& c : kCases) {
    EXPECT_EQ(special_process_publishtime(c.engineId, platform::utf8_to_gbk(c.raw)), c.expected)
        << "engine " << c.engineId << ", raw \"" << c.raw << "\"";
  }
}

TEST_F(PublishTime, HugeRelativeCountsStayInRange) {
  // 99999999 hours do not fit the 32-bit seconds: the count stops at the largest amount,
  // 2147483647 seconds before now.
  EXPECT_EQ(special_process_publishtime(8, platform::utf8_to_gbk("99999999小时前")), "1945-02-12 04:50:56");
}

TEST_F(PublishTime, SecondsAndCollectionPeriod) {
  EXPECT_EQ(TimeStrtoSecond("2013-03-02 08:05:03"), kNow);
  EXPECT_EQ(TimeStrtoSecond("2013-03-01 08:05:03"), kNow - 86400);
  const long long tenDays = 10LL * 86400;
  EXPECT_EQ(distance_curtime("2013-02-20 08:05:03", tenDays), 1);  // exactly ten days
  EXPECT_EQ(distance_curtime("2013-02-20 08:05:02", tenDays), 0);
  EXPECT_EQ(distance_curtime("2020-01-01 00:00:00", tenDays), 1);  // the future is always inside
  EXPECT_EQ(distance_curtime(special_process_publishtime(0, "garbage"), 864000000LL / 10), 0);
  EXPECT_EQ(distance_curtime("not a time", tenDays), 0);
}

}  // namespace

}  // namespace lorvik::collector
