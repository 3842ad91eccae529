// Which items become report rows, what the rows hold, and their order.
#include "report/report_rows.h"
#include "report_fixture.h"
#include "websiteclassify.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

TestItem item(const std::string& link, const std::string& title,
              const std::string& time = "2012-01-05 10:00:00") {
  TestItem i;
  i.link = link;
  i.title = title;
  i.time = time;
  return i;
}

TEST_F(ReportTest, TitleOneByteShorterThanTheMinimumIsNotReported) {
  processState.cursysconfig.MinTitleLength = 9;  // 甲乙丙丁 is 8 bytes in GBK
  add(item("http://127.0.0.1/1", "甲乙丙丁"));
  add(item("http://127.0.0.1/2", "甲乙丙丁a"));
  output();
  EXPECT_EQ(titles_in_order(), (std::vector<std::string>{"甲乙丙丁a"}));
  EXPECT_EQ(task.itemsExamined, 1);
}

TEST_F(ReportTest, ItemsWithoutLinkOrWithSkipFlagAreNotReported) {
  add(item("", "没有链接的标题"));
  add(item("http://127.0.0.1/1", "被标记的标题"));
  add(item("http://127.0.0.1/2", "留下的标题"));
  task.engineResults[0].skipFlags[1] = 1;
  task.engineResults[0].items.push_back({});  // an item without fields
  ++task.engineResults[0].itemCount;
  output();
  EXPECT_EQ(titles_in_order(), (std::vector<std::string>{"留下的标题"}));
  EXPECT_EQ(task.duplicateItems, 0);
}

TEST_F(ReportTest, SameTitleWithTwoLinksIsReportedOnce) {
  add(item("http://127.0.0.1/1", "同一个标题"));
  add(item("http://127.0.0.1/2", "同一个标题"));
  output();
  EXPECT_EQ(task.reportRows.size(), 1u);
  EXPECT_EQ(task.duplicateItems, 1);
  EXPECT_EQ(task.itemsExamined, 2);
  // Both links are now known: a later engine run drops them as link duplicates.
  add(item("http://127.0.0.1/2", "别的标题"));
  output();
  EXPECT_EQ(task.reportRows.size(), 1u);
  EXPECT_EQ(task.duplicateItems, 2);
}

TEST_F(ReportTest, NewestFirstAcrossEngineRunsWithEqualTimesInCollectionOrder) {
  add(item("http://127.0.0.1/1", "一月二日", "2012-01-02 08:00:00"));
  add(item("http://127.0.0.1/2", "一月一日", "2012-01-01 08:00:00"));
  add(item("http://127.0.0.1/3", "一月三日", "2012-01-03 08:00:00"));
  output();
  EXPECT_EQ(titles_in_order(), (std::vector<std::string>{"一月三日", "一月二日", "一月一日"}));
  add(item("http://127.0.0.1/4", "又一个一月二日", "2012-01-02 08:00:00"));
  add(item("http://127.0.0.1/5", "一月四日", "2012-01-04 08:00:00"));
  output();
  EXPECT_EQ(titles_in_order(),
            (std::vector<std::string>{"一月四日", "一月三日", "一月二日", "又一个一月二日", "一月一日"}));
  const std::string text = utf8(report());
  EXPECT_LT(text.find("一月四日"), text.find("一月三日"));
  EXPECT_LT(text.find("一月二日"), text.find("又一个一月二日"));
  EXPECT_LT(text.find("又一个一月二日"), text.find("一月一日"));
}

TEST_F(ReportTest, FixedSiteTaskKeepsCollectionOrder) {
  task.fixedSite = 1;
  add(item("http://127.0.0.1/1", "一月二日", "2012-01-02 08:00:00"));
  add(item("http://127.0.0.1/2", "一月一日", "2012-01-01 08:00:00"));
  add(item("http://127.0.0.1/3", "一月三日", "2012-01-03 08:00:00"));
  output();
  EXPECT_EQ(titles_in_order(), (std::vector<std::string>{"一月二日", "一月一日", "一月三日"}));
  const std::string text = utf8(report());
  EXPECT_LT(text.find("一月二日"), text.find("一月一日"));
  EXPECT_LT(text.find("一月一日"), text.find("一月三日"));
}

TEST_F(ReportTest, ItemsOlderThanTheCollectionPeriodAreLeftOut) {
  task.collectionPeriod = 7 * 86400;  // the clock stands at 2012-01-10 08:05:03
  add(item("http://127.0.0.1/1", "八天以前的", "2012-01-02 08:00:00"));
  add(item("http://127.0.0.1/2", "六天以前的", "2012-01-04 08:00:00"));
  add(item("http://127.0.0.1/3", "读不出时间的", "某个时候"));
  output();
  // An item whose time is unknown is kept, after every dated row, with an empty time cell.
  EXPECT_EQ(titles_in_order(), (std::vector<std::string>{"六天以前的", "读不出时间的"}));
  EXPECT_NE(utf8(report()).find("&nbsp; </td>"), std::string::npos);
  EXPECT_EQ(finddic(task.linkDictionary, 20000, "http://127.0.0.1/1"), nullptr) << "a later run may take it";
}

struct LabelCase {
  double score;
  const char* label;
  bool red;
};

TEST_F(ReportTest, LabelsFromTheScoreAndRedRowsForNegativeItems) {
  const LabelCase cases[] = {{-0.7, "负面", true},
                             {-0.69, "中性", false},
                             {0.0, "正面", false},
                             {-1.0, "负面", true},
                             {0.3, "正面", false}};
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(utf8(sentiment_label(c.score)), c.label);
    ReportRow row;
    row[ROW_LABEL] = sentiment_label(c.score);
    EXPECT_EQ(report_row(row).find("<font color='red'>") != std::string::npos, c.red);
  }
  TestItem negative = item("http://127.0.0.1/1", "负面的标题");
  negative.score = -0.7;
  add(negative);
  output();
  ASSERT_EQ(task.reportRows.size(), 1u);
  EXPECT_EQ(utf8(task.reportRows[0][ROW_LABEL]), "负面");
  EXPECT_NE(report().find(test::gbk("<font color='red'>负面的标题</font>")), std::string::npos);
}

TEST_F(ReportTest, RowFieldsAndSecondSearchEngines) {
  TestItem i = item("http://127.0.0.1/1", "带转载的标题");
  i.sameNewsLink = "http://127.0.0.1/same";
  i.sameNewsCount = "";
  i.clicks = "-5";
  i.replies = "abc";
  engines[0].USESECONDSEARCH = 1;
  add(i);
  output();
  ASSERT_EQ(task.reportRows.size(), 1u);
  const ReportRow& row = task.reportRows[0];
  EXPECT_EQ(utf8(row[ROW_TYPE]), "新闻");
  EXPECT_EQ(utf8(row[ROW_SUMMARY]), "摘要");
  EXPECT_EQ(row[ROW_FIELD5], "http://127.0.0.1/same");
  EXPECT_EQ(row[ROW_SEARCH_TIME], "2012-1-10 8:5:3");
  EXPECT_EQ(row[ROW_SECOND_SEARCH], "1");
  const std::string text = report();
  EXPECT_NE(text.find("<a href=\"http://127.0.0.1/same\">0</a>"), std::string::npos) << "empty count shows 0";
  EXPECT_NE(text.find("bgcolor='#CCFFCC'>0</td>  \t\t<td align='center' bgcolor='#CCFFCC'>0</td>"),
            std::string::npos)
      << "negative and non-numeric counts show 0";
  EXPECT_NE(text.find("<td>http://127.0.0.1/1</td>  \t\t<td></td>"), std::string::npos)
      << "no author column for second-search engines";
}

TEST_F(ReportTest, StoredRowLimitStillCountsNewItems) {
  task.reportRows.resize(10000);
  for (int r = 0; r < 10000; ++r) {
    task.reportRows[static_cast<std::size_t>(r)][ROW_LABEL] = test::gbk("正面");
    task.sortTable.push_back({r, 1000000000 + r});
  }
  task.rowCount = 10000;
  task.rowsWritten = 0;  // the rows came from elsewhere; the run's count is below its limit
  add(item("http://127.0.0.1/new", "第一万零一条"));
  output();
  EXPECT_EQ(task.reportRows.size(), 10000u);
  EXPECT_EQ(task.rowsWritten, 1);
  EXPECT_EQ(task.newRows, 1);
  EXPECT_NE(finddic(task.linkDictionary, 20000, "http://127.0.0.1/new"), nullptr);
  EXPECT_NE(finddic(task.titleDictionary, 20000, std::to_string(FingerID(test::gbk("第一万零一条")))),
            nullptr);
  EXPECT_EQ(utf8(report()).find("第一万零一条"), std::string::npos);
}

TEST_F(ReportTest, RecordLimitStopsSelectingAndLogs) {
  folder.write("log/run.txt", "");
  processState.logfp = std::fopen("log/run.txt", "a");
  task.rowsWritten = task.recordLimit;
  add(item("http://127.0.0.1/1", "不再收的标题"));
  output();
  EXPECT_TRUE(task.reportRows.empty());
  EXPECT_EQ(finddic(task.linkDictionary, 20000, "http://127.0.0.1/1"), nullptr);
  std::fflush(processState.logfp);
  EXPECT_NE(utf8(folder.read("log/run.txt")).find("\n[7] [测试任务] 任务获取记录已经达到最大记录数目\n"),
            std::string::npos);
}

TEST_F(ReportTest, PerEngineLineAndNewRecordCount) {
  engines[0].ENGINENAME = test::gbk("演示");
  processState.CurTaskEngineNum = 2;
  add(item("http://127.0.0.1/1", "第一条标题"));
  add(item("http://127.0.0.1/2", "第二条标题"));
  testing::internal::CaptureStdout();
  output();
  add(item("http://127.0.0.1/3", "第三条标题"));
  output();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(printed.find("\n2、演示 新增：2篇，累计：2 篇\n"), std::string::npos);
  EXPECT_NE(printed.find("\n2、演示 新增：1篇，累计：3 篇\n"), std::string::npos);
  // Each call adds the pass's new rows so far (2, then 3).
  EXPECT_EQ(processState.CurNewRecordsSum, 5);
}

class SiteClassifierReport : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    folder.write_gbk("sites.txt", "news.example.cn\t示例新闻\t2\t7\nexample.cn\t示例网\t2\t5\n");
    ASSERT_EQ(initwebsiteanalysis(folder.file("sites.txt")), 0);
  }
  void TearDown() override {
    freewebsiteanalysis();
    ReportTest::TearDown();
  }
};

TEST_F(SiteClassifierReport, SourceAndSiteWeightByEngineType) {
  struct Case {
    int typeId, engineId;
    const char* link;
    const char* source;
    int category, weight;
  };
  const Case cases[] = {
      {2, 3, "http://news.example.cn/a", "示例新闻", 2, 7},  // a known site gets its name
      {2, 3, "http://other.org/a", "来源", 0, 0},            // unknown: the host, which the link names
      {9, 9, "http://news.example.cn/b", "来源", 0, 0},      // the plain type is left alone
      {6, 20, "http://t.example/1", "腾讯微博", 28, 10},    {6, 15, "http://t.example/2", "新浪微博", 1, 10},
      {6, 17, "http://t.example/3", "凤凰微博", 1, 10},     {6, 18, "http://t.example/4", "搜狐微博", 1, 10},
      {6, 21, "http://t.example/5", "来源", 1, 10},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    engines[0].TYPEID = c.typeId;
    engines[0].engineId = c.engineId;
    add(item(c.link, "标题编号" + std::to_string(++n)));
    OutputQueryResultToText("queryresults.txt", task, engines, 1, 0);
    const SingleEngineResult& store = task.engineResults[0];
    EXPECT_EQ(store.siteCategory[0], c.category);
    EXPECT_EQ(store.siteWeight[0], c.weight);
    ASSERT_FALSE(task.reportRows.empty());
    EXPECT_EQ(utf8(task.reportRows.back()[ROW_SOURCE]), c.source);
    task.engineResults[0] = SingleEngineResult{};
  }
}

}  // namespace

}  // namespace lorvik::collector
