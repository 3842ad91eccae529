// The report of one engine run (judge and output stages over hand-filled items) against a
// report written by hand.
#include <array>
#include <fstream>

#include "file_bytes.h"
#include "judge/judging.h"
#include "report_fixture.h"
#include "judge/judging_dictionary.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace {

std::string read_expected(const std::string& name) {
  return test::read_bytes(std::string(LORVIK_REPORT_EXPECTED_DIR) + "/" + name);
}

TEST_F(ReportTest, EngineRunWritesTheHandMadeReportByteForByte) {
  folder.write_gbk("catetorydic.txt", "优秀\t0.5\n灾难\t-1\n");
  HashDictionary wordDic;
  std::array<HashDictionary, 3> prefixDics;
  AttributeOfDic attributes;
  Init_one_Dictionnary(wordDic, 20000);
  for (auto& dic : prefixDics) Init_one_Dictionnary(dic, 20000);
  Load_Judging_Dictionnary("catetorydic.txt", wordDic, prefixDics, 20000, attributes);
  task.filterList = "##";
  task.filterMatcherIndex = -1;
  task.searchField = 1;

  TestItem a;
  a.link = "http://127.0.0.1/a";
  a.title = "优秀的成绩";
  a.source = "来源甲";
  a.time = "2012-01-08 09:30";
  a.sameNewsLink = test::gbk("作者甲");  // the author for an engine without second search
  a.clicks = "12";
  a.replies = "3";
  a.sameNewsCount = "5";
  TestItem b;
  b.link = "http://127.0.0.1/b";
  b.title = "一场灾难来了";
  b.source = "来源乙";
  b.time = "2012-01-09 10:00:00";
  b.sameNewsLink = test::gbk("作者乙");
  b.clicks = "7";
  b.replies = "x";
  b.sameNewsCount = "";
  add(a);
  add(b);
  task.engineResults[0].mainTexts = {test::gbk("成绩优秀"), test::gbk("这是一场灾难")};

  JudgingSingleOrigalQueryResult(task, engines, 1, wordDic, 20000, attributes, 0);
  output();

  const std::string expected = read_expected("two_rows.xls.utf8");
  ASSERT_FALSE(expected.empty()) << "expected/two_rows.xls.utf8 is missing";
  EXPECT_EQ(utf8(report()), expected);
  EXPECT_EQ(report(), test::gbk(expected)) << "the report is GBK";
}

}  // namespace

}  // namespace lorvik::collector
