// Reports taken back at start-up: rows read from a report give the same report again, count
// towards the row limit and are known to duplicate detection; report names that clean alike;
// anchors only to web addresses and repost lists; the task name escaped in the header.
#include <set>

#include "core/clock_texts.h"
#include "core/task_file_names.h"
#include "report/report_header.h"
#include "report/report_reading.h"
#include "report/report_rows.h"
#include "report_fixture.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

TestItem item(int k, const std::string& title, const std::string& link, double score = 0.1) {
  TestItem i;
  i.link = link;
  i.title = title;
  i.time = "2012-01-0" + std::to_string(1 + k % 9) + " 10:00:00";
  i.score = score;
  return i;
}

TEST_F(ReportTest, RowsReadBackFromAReportWriteTheSameReportAgain) {
  for (int secondSearch : {0, 1}) {
    SCOPED_TRACE(secondSearch);
    init_task();
    engines[0].USESECONDSEARCH = secondSearch;
    add(item(1, "普通标题一", "http://127.0.0.1/1"));
    add(item(2, "负面标题二", "http://127.0.0.1/2", -0.9));  // the red form
    TestItem hostile = item(3, "标题</td></tr></table><b>&lt;", "http://127.0.0.1/3?q=\"><i>");
    hostile.source = "来源</a>";
    hostile.sameNewsLink = secondSearch ? "http://127.0.0.1/same?x=\"1\"" : "作者<b>";
    hostile.sameNewsCount = "<i>5";
    add(hostile);
    TestItem script = item(4, "脚本链接标题", "javascript:alert(1)");
    add(script);
    output();
    const std::string written = report();

    const std::vector<ReportRow> rows = read_report_rows(written);
    ASSERT_EQ(rows.size(), 4u);
    OrigalQueryResult copy;
    copy.taskName = task.taskName;
    copy.reportRows = rows;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) copy.sortTable.push_back({i, 0});
    EXPECT_EQ(report_text(copy, get_cur_time2()), written);
  }
}

TEST_F(ReportTest, TodaysReportKeepsItsRowsForTheNextStart) {
  add(item(1, "第一条的标题", "http://127.0.0.1/1"));
  add(item(2, "第二条的标题", "http://127.0.0.1/2"));
  output();
  const std::string first = report();

  // A second start on the same day: the rows come back into the fresh task, the file is untouched.
  init_task();
  task.recordLimit = 3;
  EXPECT_EQ(take_back_report_rows(task), 2);
  EXPECT_EQ(task.rowsWritten, 2);

  // Known items are duplicates; one new item fills the row limit of 3; a fourth is not taken.
  add(item(1, "第一条的标题", "http://127.0.0.1/1"));
  add(item(5, "第一条的标题", "http://127.0.0.1/same-title"));
  add(item(2, "第二条的标题", "http://127.0.0.1/2"));
  add(item(3, "第三条的标题", "http://127.0.0.1/3"));
  add(item(4, "第四条的标题", "http://127.0.0.1/4"));
  testing::internal::CaptureStdout();
  output();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(titles_in_order().size(), 3u);
  const std::string second = report();
  for (const char* title : {"第一条的标题", "第二条的标题", "第三条的标题"})
    EXPECT_NE(second.find(test::gbk(title)), std::string::npos) << title;
  EXPECT_EQ(second.find(test::gbk("第四条的标题")), std::string::npos);
  EXPECT_EQ(second.find("same-title"), std::string::npos);
  EXPECT_EQ(task.duplicateItems, 3);
}

TEST(TaskFileNames, NamesThatCleanAlikeGetTheIdOfTheirTask) {
  struct Named {
    int id;
    const char* name;
    const char* fileName;
  };
  const std::vector<Named> tasks = {{5, "a/b", "ab_5"}, {3, "a:b", "ab"},    {9, "ab", "ab_9_9"},
                                    {4, "cd", "cd"},    {2, "ab_9", "ab_9"}, {6, "..", "_"}};
  std::vector<OrigalQueryResult> records(tasks.size());
  std::vector<OrigalQueryResult*> pointers;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    records[i].taskId = tasks[i].id;
    records[i].taskName = tasks[i].name;
    pointers.push_back(&records[i]);
  }
  testing::internal::CaptureStdout();
  assign_task_file_names(pointers);
  const std::string printed = testing::internal::GetCapturedStdout();
  std::set<std::string> distinct;
  for (std::size_t i = 0; i < tasks.size(); ++i) {
    EXPECT_EQ(records[i].fileSafeName, tasks[i].fileName) << tasks[i].name;
    distinct.insert(records[i].fileSafeName);
  }
  EXPECT_EQ(distinct.size(), tasks.size());
  EXPECT_NE(printed.find("ab_5"), std::string::npos) << printed;
}

TEST(ReportLinks, OnlyWebAddressesAndRepostListsBecomeLinkTargets) {
  struct Case {
    std::string target, href;
  } cases[] = {
      {"http://127.0.0.1/a?b=\"c\"", "http://127.0.0.1/a?b=&quot;c&quot;"},
      {"HTTPS://127.0.0.1/", "HTTPS://127.0.0.1/"},
      {test::gbk("转载文章/任务/(5)标题.xls"), test::gbk("转载文章/任务/(5)标题.xls")},
      {"javascript:alert(1)", ""},
      {" javascript:alert(1)", ""},
      {"data:text/html,<b>x</b>", ""},
      {"file:///etc/passwd", ""},
      {"httpx://127.0.0.1/", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(anchor_target(c.target), c.href) << c.target;
}

TEST(ReportHeader, TheTaskNameIsEscaped) {
  const std::string line = report_header_line2("a</td><script>x</script>", "2012-1-10", false);
  EXPECT_EQ(line.find("<script>"), std::string::npos) << line;
  EXPECT_NE(line.find("a&lt;/td>&lt;script>x&lt;/script>"), std::string::npos) << line;
}

}  // namespace

}  // namespace lorvik::collector
