#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fetch/text_encodings.h"
#include "setup/task_file_conversion.h"
#include "platform/encoding.h"
#include "program_folder.h"
#include "core/clock_texts.h"
#include "core/process_state.h"
#include "report/initial_report.h"
#include "setup/site_list_loader.h"
#include "setup/task_loader.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

struct TaskFields {
  std::string id = "2", name = "任务", engineType = "9", text = "甲", gatherType = "0", state = "1",
              filter = "", days = "7", field = "2";
};

std::string record(const TaskFields& t) {
  return "<RECORD><ID>" + t.id + "</ID><TOPICNAME>" + t.name + "</TOPICNAME><ENGINETYPE>" + t.engineType +
         "</ENGINETYPE><TOPICTEXT>" + t.text + "</TOPICTEXT><GATHERTYPE>" + t.gatherType +
         "</GATHERTYPE><STATE>" + t.state + "</STATE><FILTERDICT>" + t.filter +
         "</FILTERDICT><GATHERDAYNUM>" + t.days + "</GATHERDAYNUM><SEARCHFIELD>" + t.field +
         "</SEARCHFIELD></RECORD>\n";
}

class TaskLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    folder.enter();
    processState.cursysconfig.max_searchtask_num = 10;
    processState.cursysconfig.nextpagenum = 3;
    processState.cursysconfig.memberEngineCount = 2;
    processState.cursysconfig.maxruleresultcount = 500;
    processState.cursysconfig.taskinitruntime = 120;
  }
  void TearDown() override {
    folder.leave();
    reset_globals();
  }

  // Writes the task list as the task manager does (UTF-8) and converts it like the collector.
  int load(const std::string& records,
           const std::string& firstLine = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {
    folder.write("0renwu.xml", firstLine + "<RECORDS>\n" + records + "</RECORDS>\n");
    fileutf8togb2312("0renwu.xml", "0renwugb2312.xml");
    return InitializeSearchTaskFromText(list, prepare_task_outputs);
  }

  TempProgramFolder folder;
  SearchTaskList list;
};

TEST_F(TaskLoading, ConditionsKeywordAndFilterLists) {
  TaskFields t;
  t.text = "甲 乙#丙";
  t.filter = "丁＃戊 己";
  ASSERT_EQ(load(record(t)), 0);
  const OrigalQueryResult& task = list.tasks[0];
  EXPECT_EQ(list.enabledCount, 1);
  EXPECT_EQ(list.slotFlags[0], 1);
  EXPECT_EQ(list.slotFlags[1], -1);
  EXPECT_EQ(task.taskId, 2);
  EXPECT_EQ(task.searchConditions, test::gbk("甲 乙#丙"));
  EXPECT_EQ(task.keywordList, test::gbk("#甲#乙#丙#"));
  EXPECT_EQ(task.filterList, test::gbk("#丁#戊#己#"));
  EXPECT_EQ(task.longestFilterWord, 2);
  EXPECT_EQ(task.nextPageCount, 3);
  EXPECT_EQ(task.collectionPeriod, 7 * 86400);
  EXPECT_EQ(task.searchField, 2);
  EXPECT_EQ(task.waitInterval, 120);
  EXPECT_EQ(task.pagePassCounter, 1);
  EXPECT_EQ(task.keywordListA, "##");
  ASSERT_EQ(task.engineResults.size(), 3u);
  EXPECT_EQ(task.engineResults[2].engineIndex, 2);
  EXPECT_EQ(task.engineResults[2].itemCapacity, 500);
  ASSERT_GE(task.filterMatcherIndex, 0);
  ASSERT_TRUE(processState.filterMatchers[static_cast<std::size_t>(task.filterMatcherIndex)]);
  EXPECT_EQ(processState.filterMatchers[static_cast<std::size_t>(task.filterMatcherIndex)]->groups().size(),
            2u);
}

TEST_F(TaskLoading, ConditionsOnSeveralLinesAreSeparateConditions) {
  TaskFields t;
  t.text = "甲 乙\r\n丙";
  ASSERT_EQ(load(record(t)), 0);
  EXPECT_EQ(list.tasks[0].searchConditions, test::gbk("甲 乙##丙"));
  EXPECT_EQ(list.tasks[0].keywordList, test::gbk("#甲#乙##丙#"));
}

TEST_F(TaskLoading, DefaultsOfEmptyElements) {
  TaskFields t;
  t.days = "";
  t.field = "";
  t.gatherType = "";
  ASSERT_EQ(load(record(t)), 0);
  EXPECT_EQ(list.tasks[0].collectionPeriod, 864000000);
  EXPECT_EQ(list.tasks[0].searchField, 1);
  EXPECT_EQ(list.tasks[0].fixedSite, 0);
  EXPECT_EQ(list.tasks[0].filterList, "##");
  EXPECT_EQ(list.tasks[0].filterMatcherIndex, -1);
}

TEST_F(TaskLoading, EnabledTaskGetsReportAndRepostFolderDisabledTaskNot) {
  TaskFields on, off;
  on.name = "开:启|任%务";
  off.id = "3";
  off.name = "停用";
  off.state = "0";
  ASSERT_EQ(load(record(on) + record(off)), 0);
  EXPECT_EQ(list.enabledCount, 1);
  EXPECT_EQ(list.slotFlags[1], 1);
  EXPECT_TRUE(list.tasks[1].reportFileName.empty());
  const std::string expected = test::gbk("result/开启任％务互联网信息报告_") + get_cur_time2() + ".xls";
  EXPECT_EQ(list.tasks[0].reportFileName, expected);
  std::string report = folder.read(utf8(expected));
  EXPECT_NE(report.find("<!DOCTYPE HTML>"), std::string::npos);
  EXPECT_NE(report.find(test::gbk("摘要")), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_directory(folder.file(utf8(test::gbk("result/转载文章/开启任％务")))));
  EXPECT_FALSE(folder.exists(utf8(test::gbk("result/转载文章/停用"))));
}

TEST_F(TaskLoading, FixedSiteTaskHasNoNextPages) {
  TaskFields t;
  t.gatherType = "1";
  ASSERT_EQ(load(record(t)), 0);
  EXPECT_EQ(list.tasks[0].fixedSite, 1);
  EXPECT_EQ(list.tasks[0].nextPageCount, 0);
}

std::string gb18030(const std::string& utf8Text) {
  std::string out;
  EXPECT_TRUE(platform::convert_charset("UTF-8", "GB18030", utf8Text, out));
  return out;
}

TEST_F(TaskLoading, TheDeclaredEncodingOfAListSavedByHandIsRead) {
  TaskFields fields;
  fields.name = "交通拥堵";
  fields.text = "道路 拥堵€";
  struct Case {
    std::string declaration, bytes;
  } cases[] = {
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", record(fields)},
      {"<?xml version=\"1.0\" encoding=\"GBK\"?>\n", gbk(record(fields))},
      {"<?xml version='1.0' encoding='gb2312'?>\n", gbk(record(fields))},
      {"<?xml version=\"1.0\" encoding=\"GB18030\"?>\n", gb18030(record(fields))},
      {"<?xml version=\"1.0\"?>\n", record(fields)},  // no declared encoding: UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declaration);
    folder.write("0renwu.xml", c.declaration + "<RECORDS>\n" + c.bytes + "</RECORDS>\n");
    fileutf8togb2312("0renwu.xml", "0renwugb2312.xml");
    list = SearchTaskList{};
    ASSERT_EQ(InitializeSearchTaskFromText(list, prepare_task_outputs), 0);
    ASSERT_EQ(list.enabledCount, 1);
    EXPECT_EQ(utf8(list.tasks[0].taskName), "交通拥堵");
    EXPECT_EQ(utf8(list.tasks[0].searchConditions), "道路 拥堵€");
  }
}

TEST_F(TaskLoading, FirstLineIsAlwaysDropped) {
  // Without a declaration line, the root start tag is the dropped first line.
  folder.write("0renwu.xml", "<RECORDS>\n" + record(TaskFields{}) + "</RECORDS>\n");
  fileutf8togb2312("0renwu.xml", "0renwugb2312.xml");
  EXPECT_EQ(InitializeSearchTaskFromText(list, prepare_task_outputs), 0);
  EXPECT_EQ(list.enabledCount, 0);
  EXPECT_EQ(list.slotFlags[0], -1);
}

TEST_F(TaskLoading, RecordLackingAnElementStopsLoadingKeepingEarlierTasks) {
  TaskFields second;
  second.id = "3";
  std::string broken = record(second);
  broken.replace(broken.find("<STATE>"), std::string("<STATE>1</STATE>").size(), "");
  TaskFields third;
  third.id = "4";
  EXPECT_EQ(load(record(TaskFields{}) + broken + record(third)), -1);
  EXPECT_EQ(list.slotFlags[0], 1);
  EXPECT_EQ(list.slotFlags[1], -1);
  EXPECT_EQ(list.slotFlags[2], -1);
  EXPECT_EQ(list.enabledCount, 1);
}

TEST_F(TaskLoading, LongTextsAreCutToTheirFields) {
  TaskFields t;
  t.name = std::string(150, 'n');
  t.text = std::string(3000, 'w');
  t.engineType = std::string(80, '9');
  ASSERT_EQ(load(record(t)), 0);
  EXPECT_EQ(list.tasks[0].taskName.size(), 99u);
  EXPECT_EQ(list.tasks[0].searchConditions.size(), 1999u);
  EXPECT_EQ(list.tasks[0].engineTypes.size(), 51u);
}

TEST_F(TaskLoading, MoreRecordsThanSlotsKeepsTheFirstOnes) {
  processState.cursysconfig.max_searchtask_num = 2;  // three slots
  std::string records;
  for (int id = 2; id < 7; ++id) {
    TaskFields t;
    t.id = std::to_string(id);
    t.name = "t" + std::to_string(id);
    records += record(t);
  }
  EXPECT_EQ(load(records), 0);
  EXPECT_EQ(list.enabledCount, 3);
  EXPECT_EQ(list.tasks[2].taskId, 4);
}

TEST_F(TaskLoading, NoCapacityMeansNoTask) {
  processState.cursysconfig.max_searchtask_num = 0;
  EXPECT_EQ(load(record(TaskFields{})), 0);
  EXPECT_EQ(list.enabledCount, 0);
  EXPECT_TRUE(list.tasks.empty());
}

TEST_F(TaskLoading, MalformedOrEmptyTaskListsGiveNoTask) {
  const std::string cases[] = {"", "<RECORDS><RECORD><ID>2</ID>", "<RECORDS>\n<RECORD/>\n</RECORDS>",
                               "<OTHER>" + record(TaskFields{}) + "</OTHER>"};
  for (const std::string& body : cases) {
    folder.write("0renwu.xml", "<?xml version=\"1.0\"?>\n" + body);
    fileutf8togb2312("0renwu.xml", "0renwugb2312.xml");
    InitializeSearchTaskFromText(list, prepare_task_outputs);
    EXPECT_EQ(list.enabledCount, 0) << body;
  }
}

TEST_F(TaskLoading, SiteList) {
  folder.write_gbk("sitelist.txt",
                   "// 定点网站\n\nnews.example.com\r\nbbs.example.org\n" + std::string(150, 's') + "\n");
  EXPECT_EQ(InitializeSearchWebsiteFromText(), 0);
  EXPECT_EQ(processState.SearchWebsiteNum, 4);
  ASSERT_EQ(processState.SearchWebsitelist.size(), 4u);
  EXPECT_EQ(processState.SearchWebsitelist[0], "");
  EXPECT_EQ(processState.SearchWebsitelist[1], "news.example.com");
  EXPECT_EQ(processState.SearchWebsitelist[2], "bbs.example.org");
  EXPECT_EQ(processState.SearchWebsitelist[3].size(), 99u);
}

TEST_F(TaskLoading, MissingSiteListGivesOnlyTheEmptyEntry) {
  EXPECT_EQ(InitializeSearchWebsiteFromText(), 0);
  EXPECT_EQ(processState.SearchWebsiteNum, 1);
}

}  // namespace

}  // namespace lorvik::collector
