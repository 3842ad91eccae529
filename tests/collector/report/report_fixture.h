// A task with one engine slot, a demo engine and a fixed clock, for the report-output tests.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "fixed_clock.h"
#include "core/hash_dictionary.h"
#include "platform/clock.h"
#include "program_folder.h"
#include "report/report_output.h"
#include "core/process_state.h"
#include "core/search_task.h"

namespace lorvik::collector {

using namespace lorvik::test;

// Seconds of a local time (month 1-12).
inline std::time_t local_seconds(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

struct TestItem {
  std::string link = "http://127.0.0.1/a";
  std::string title = "标题足够长";  // UTF-8; converted to GBK when added
  std::string source = "来源";
  std::string time = "2012-01-05 10:00:00";
  std::string sameNewsLink;
  std::string clicks = "12";
  std::string replies = "3";
  std::string sameNewsCount = "5";
  std::string summary = "摘要";
  double score = 0.0;
};

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    folder.enter();
    folder.write("result/.keep", "");
    processState.cursysconfig.MinTitleLength = 4;
    processState.CurTaskEngineNum = 1;

    init_task();

    MemberEngine engine;
    engine.engineId = 9;
    engine.TYPEID = 9;
    engine.TYPENAME = test::gbk("新闻");
    engine.ENGINENAME = test::gbk("演示引擎");
    engines.push_back(engine);
  }
  void TearDown() override {
    folder.leave();
    reset_globals();
  }

  // A fresh enabled task "测试任务" (id 7) with one engine slot, reporting to result/report.xls.
  void init_task(const std::string& reportFileName = "result/report.xls") {
    task = OrigalQueryResult{};
    task.taskId = 7;
    task.taskName = test::gbk("测试任务");
    task.state = 1;
    task.reportFileName = reportFileName;
    task.collectionPeriod = 30 * 86400;
    Init_one_Dictionnary(task.linkDictionary, 20000);
    Init_one_Dictionnary(task.titleDictionary, 20000);
    task.engineResults.resize(1);
  }

  void add(const TestItem& item) {
    SingleEngineResult& store = task.engineResults[0];
    store.items.push_back({item.link, test::gbk(item.title), test::gbk(item.summary), test::gbk(item.source),
                           test::gbk(item.time), item.sameNewsLink, item.clicks, item.replies,
                           item.sameNewsCount});
    store.mainTexts.emplace_back(" ");
    store.skipFlags.push_back(0);
    store.scores.push_back(item.score);
    store.ranks.push_back(100);
    store.labels.emplace_back(" ");
    store.siteCategory.push_back(0);
    store.siteWeight.push_back(0);
    ++store.itemCount;
  }
  // One engine run's output; the engine slot is emptied afterwards, as the end of a pass does.
  void output() {
    OutputQueryResultToText("queryresults.txt", task, engines, static_cast<int>(engines.size()), 0);
    task.engineResults[0] = SingleEngineResult{};
  }
  std::string report() const { return folder.read("result/report.xls"); }
  // Titles (UTF-8) of the stored rows in report order.
  std::vector<std::string> titles_in_order() const {
    std::vector<std::string> titles;
    for (const SortPair& pair : task.sortTable)
      titles.push_back(utf8(task.reportRows[static_cast<std::size_t>(pair.row)][1]));
    return titles;
  }

  test::FixedClock fixedClock{local_seconds(2012, 1, 10, 8, 5, 3)};
  platform::FakeClock& clock = fixedClock.clock;
  TempProgramFolder folder;
  OrigalQueryResult task;
  std::vector<MemberEngine> engines;
};

}  // namespace lorvik::collector
