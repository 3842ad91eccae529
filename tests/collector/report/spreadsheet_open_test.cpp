// A report written by the output stage opened by a real spreadsheet program: LibreOffice
// converts it to CSV headless, and the rows, titles and labels must be in it.
#include <filesystem>
#include <sstream>

#include "platform/process.h"
#include "report_fixture.h"
#include "run_capture.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace fs = std::filesystem;

namespace {

// Fields of one CSV line (comma separated, double quotes around fields that need them).
std::vector<std::string> csv_fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        fields.back() += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        fields.back() += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

TEST_F(ReportTest, LibreOfficeReadsTheRowsTitlesAndLabels) {
  const std::string soffice = platform::find_on_path("soffice");
  if (soffice.empty())
    GTEST_SKIP() << "LibreOffice (soffice) is not installed; the report was not opened in it";

  TestItem normal;
  normal.link = "http://127.0.0.1/1?a=1&b=2";
  normal.title = "朱镕基考察工厂";  // 镕 is outside GB2312: the report must be read as GBK
  normal.time = "2012-01-08 09:30:00";
  normal.score = 0.2;
  TestItem negative;
  negative.link = "http://127.0.0.1/2?q=\"x\"";
  negative.title = "标题</td>里有标签";
  negative.time = "2012-01-09 09:30:00";
  negative.score = -0.9;
  TestItem neutral;
  neutral.link = "http://127.0.0.1/3";
  neutral.title = "中性的报道";
  neutral.time = "2012-01-07 09:30:00";
  neutral.score = -0.3;
  add(normal);
  add(negative);
  add(neutral);
  output();

  const std::string profile = folder.path() + "/lo-profile";
  const std::string outdir = folder.path() + "/csv";
  fs::create_directories(outdir);
  const CapturedRun run = run_and_capture(
      {soffice, "--headless", "--norestore", "-env:UserInstallation=file://" + profile, "--convert-to",
       "csv:Text - txt - csv (StarCalc):44,34,76", "--outdir", outdir, folder.file("result/report.xls")},
      folder.path(), 120, {"HOME=" + folder.path()});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const std::string csv = folder.read("csv/report.csv");
  ASSERT_FALSE(csv.empty()) << run.output;

  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) rows.push_back(csv_fields(line));
  // Find each data row by its link column and check its title and label.
  struct Expected {
    std::string link, title, label;
  };
  const Expected expected[] = {{negative.link, negative.title, "负面"},
                               {normal.link, normal.title, "正面"},
                               {neutral.link, neutral.title, "中性"}};
  // Rows 0 and 1 are the title row and the column heads; the data rows follow, newest first,
  // with title, label and link in the columns of their heads.
  ASSERT_EQ(rows.size(), 5u) << csv;
  ASSERT_GE(rows[1].size(), 12u) << csv;
  EXPECT_EQ(rows[1][1], "标题");
  EXPECT_EQ(rows[1][4], "正负面");
  EXPECT_EQ(rows[1][8], "URL");
  std::vector<std::size_t> found;
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.title);
    std::size_t at = rows.size();
    for (std::size_t r = 2; r < rows.size(); ++r)
      if (rows[r].size() > 8 && rows[r][8] == e.link) at = r;
    ASSERT_LT(at, rows.size()) << csv;
    EXPECT_EQ(rows[at][1], e.title) << csv;
    EXPECT_EQ(rows[at][4], e.label) << csv;
    found.push_back(at);
  }
  EXPECT_TRUE(std::is_sorted(found.begin(), found.end())) << "newest first";
  EXPECT_NE(csv.find("“测试任务”互联网信息报告_2012-1-10"), std::string::npos) << csv;
  EXPECT_NE(csv.find("引擎名称"), std::string::npos) << csv;
}

}  // namespace

}  // namespace lorvik::collector
