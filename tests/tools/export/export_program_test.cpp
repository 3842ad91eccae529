// The real lorvik-export program over a results store in a temporary program folder; what it
// writes is read back by readers that share no code with it (Python's csv and json modules,
// openpyxl, LibreOffice), each test skipped with a message when its reader is not installed.
#include <gtest/gtest.h>

#include <filesystem>

#include "program_folder.h"
#include "run_capture.h"
#include "store/results_store.h"

namespace lorvik::exporter {
namespace {

namespace fs = std::filesystem;
using test::CapturedRun;
using test::run_and_capture;
using test::TempProgramFolder;

constexpr const char* kPython = "/usr/bin/python3";  // Debian's, where python3-openpyxl lives
// Holds a comma, double quotes and a line break, which CSV must quote and JSON must escape; a
// writer that misses one of them splits the field or the record.
const std::string kHostileTask = "任务,带\"引号\"\n和换行";

// Items differ only in link, title and time found. The readers' expected values (4321 clicks,
// score 0.25, the publish time) come from here, so a change here must be made in those
// expectations too.
store::ItemRecord item(const std::string& link, const std::string& title, const std::string& seen) {
  store::ItemRecord r;
  r.link = link;
  r.title = title;
  r.source = "新华网";
  r.publishTime = "2026-12-30 08:15:00";
  r.searchTime = seen;
  r.engine = "演示搜索";
  r.score = 0.25;
  r.label = "正面";
  r.scoreWords = 3;
  r.clicks = 4321;
  r.replies = 12;
  r.sameNews = 2;
  r.gatherId = 5;
  return r;
}

class ExportProgram : public ::testing::Test {
 protected:
  // Fills the store with one run and three items under two tasks. A failed ASSERT here also keeps
  // the test body from running, so no export is judged against a half-filled store.
  void SetUp() override {
    std::string error;
    auto resultsStore =
        store::make_results_store(store::store_settings("", "", "", "", "", folder.path()), error);
    ASSERT_TRUE(resultsStore) << error;
    store::RunRecord run;
    run.gatherId = 5;
    run.started = "2026-12-31 08:00:00";
    ASSERT_TRUE(resultsStore->begin_run(run)) << resultsStore->error();
    // The two items lie an hour apart, at 08:01 and 09:01, so that a --since of 09:00 can part
    // them within one task.
    store::ItemBatch hostile{{kHostileTask, 2, "交通"},
                             {item("http://a/1", "地铁,一号线 \"开通\"", "2026-12-31 08:01:00"),
                              item("http://a/2", "第二条", "2026-12-31 09:01:00")}};
    store::ItemBatch plain{{"普通任务", 3, "食品"}, {item("http://b/1", "食品安全", "2026-12-29 10:00:00")}};
    std::vector<std::vector<bool>> isNew;
    ASSERT_TRUE(resultsStore->store_items(run, {hostile, plain}, isNew)) << resultsStore->error();
  }

  // Takes the arguments by value because the program path and the fixture's --folder are put in
  // front of them.
  CapturedRun export_with(std::vector<std::string> args) {
    args.insert(args.begin(), {LORVIK_EXPORT_PROGRAM, "--folder", folder.path()});
    return run_and_capture(args, folder.path(), 60);
  }

  // Runs a Python reader on a file; skips when Python (or the module) is missing.
  CapturedRun python(const std::string& script, const std::string& file) {
    // With -c the script sees the file as sys.argv[1], so the path needs no quoting inside the
    // Python text.
    return run_and_capture({kPython, "-c", script, file}, folder.path(), 60);
  }

  // Looks for the interpreter first, then tries the import, which ends with a non-zero exit code
  // when the module is missing. It only answers the question: GTEST_SKIP leaves just the function
  // it stands in, so the test bodies call it themselves.
  bool have_python_module(const std::string& module) {
    if (!fs::exists(kPython)) return false;
    return run_and_capture({kPython, "-c", "import " + module}, folder.path(), 60).exitCode == 0;
  }

  // GoogleTest builds a new fixture object for each test, so every test gets its own folder and
  // store.
  TempProgramFolder folder;
};

TEST_F(ExportProgram, HelpVersionAndUsageErrors) {
  const CapturedRun help = export_with({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("usage: lorvik-export"), std::string::npos) << help.output;
  const CapturedRun version = export_with({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_NE(version.output.find("lorvik-export "), std::string::npos) << version.output;
  // Wrong usage exits with 2 and prints the usage text, which keeps it apart from the exit code 1
  // of store problems.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--nonsense"}, {"--from", "31.12.2026"}, {"--format", "xlsx"}, {"--task"}}) {
    const CapturedRun bad = export_with(args);
    EXPECT_EQ(bad.exitCode, 2) << args.front();
    EXPECT_NE(bad.output.find("usage:"), std::string::npos) << bad.output;
  }
}

TEST_F(ExportProgram, StoreProblemsExitWithOneAndSayWhy) {
  TempProgramFolder empty;
  // Started directly, since export_with would point --folder at the fixture's filled store.
  const CapturedRun missing =
      run_and_capture({LORVIK_EXPORT_PROGRAM, "--folder", empty.path()}, empty.path(), 60);
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.output.find("no results store"), std::string::npos) << missing.output;
  EXPECT_FALSE(fs::exists(empty.file("result/results.sqlite"))) << "an export must not create a store";

  // The folder still holds no store file, so "switched off" also shows that the setting is judged
  // before the missing file is reported.
  empty.write("serverconfig.xml", "<sysconfig><!-- x --><dbservertype>none</dbservertype></sysconfig>");
  const CapturedRun off =
      run_and_capture({LORVIK_EXPORT_PROGRAM, "--folder", empty.path()}, empty.path(), 60);
  EXPECT_EQ(off.exitCode, 1);
  EXPECT_NE(off.output.find("switched off"), std::string::npos) << off.output;
}

TEST_F(ExportProgram, CsvReadsBackWithTheTaskNameIntact) {
  if (!have_python_module("csv")) GTEST_SKIP() << kPython << " is not installed";
  ASSERT_EQ(export_with({"--output", folder.file("all.csv")}).exitCode, 0);
  ASSERT_EQ(export_with({"--task", kHostileTask, "--output", folder.file("one.csv")}).exitCode, 0);
  // newline='' hands the line break inside the quoted task name to the csv module unchanged, and
  // utf-8-sig drops the byte-order mark that would otherwise stick to the first heading. repr
  // prints the line break as \n, which keeps each record on one line of output.
  const std::string reader =
      "import csv, sys\n"
      "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))\n"
      "for r in rows[1:]: print(repr((r[0], r[1], r[2], r[11])))\n";
  const CapturedRun all = python(reader, folder.file("all.csv"));
  ASSERT_EQ(all.exitCode, 0) << all.output;
  // The heading row is skipped, and the three items are expected in the order in which SetUp
  // stored them.
  EXPECT_EQ(all.output,
            "('任务,带\"引号\"\\n和换行', '地铁,一号线 \"开通\"', 'http://a/1', '4321')\n"
            "('任务,带\"引号\"\\n和换行', '第二条', 'http://a/2', '4321')\n"
            "('普通任务', '食品安全', 'http://b/1', '4321')\n");
  const CapturedRun one = python(reader, folder.file("one.csv"));
  ASSERT_EQ(one.exitCode, 0) << one.output;
  EXPECT_EQ(one.output.find("普通任务"), std::string::npos) << one.output;
  EXPECT_NE(one.output.find("http://a/2"), std::string::npos) << one.output;
  // rfind with position 0 matches only at the very start, where the byte-order mark tells
  // spreadsheet programs that the text is UTF-8.
  EXPECT_EQ(folder.read("all.csv").rfind("\xEF\xBB\xBF", 0), 0u);
}

TEST_F(ExportProgram, JsonLinesOnStandardOutputHonourTheRange) {
  if (!have_python_module("json")) GTEST_SKIP() << kPython << " is not installed";
  // With no output file the records go to standard output. Of the three items, b/1 was found on
  // 12-29 and a/1 at 08:01, so only a/2, found at 09:01, passes both bounds.
  const CapturedRun out =
      export_with({"--format", "jsonl", "--from", "2026-12-31", "--since", "2026-12-31 09:00:00"});
  ASSERT_EQ(out.exitCode, 0) << out.output;
  folder.write("out.jsonl", out.output);
  // The task name is compared inside Python, so only True has to come back through the captured
  // output. The type name shows that clicks is written as a JSON number and not as a string.
  const CapturedRun read = python(
      "import json, sys\n"
      "for line in open(sys.argv[1], encoding='utf-8'):\n"
      "  o = json.loads(line)\n"
      "  print(o['task'] == '任务,带\"引号\"\\n和换行', o['link'], type(o['clicks']).__name__, o['score'])\n",
      folder.file("out.jsonl"));
  ASSERT_EQ(read.exitCode, 0) << read.output;
  EXPECT_EQ(read.output, "True http://a/2 int 0.25\n");
}

TEST_F(ExportProgram, XlsxHasDateCellsNumberCellsAndAFrozenHeading) {
  if (!have_python_module("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
  const CapturedRun out = export_with({"--output", folder.file("items.xlsx")});
  ASSERT_EQ(out.exitCode, 0) << out.output;
  // openpyxl returns a datetime only for a cell stored as a date and a str for a text cell, so the
  // printed type names prove the cell types. Cells are looked up by heading, which leaves the test
  // independent of the column order except for the width of column B.
  const CapturedRun read = python(
      "import openpyxl, sys\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
      "head = [c.value for c in ws[1]]\n"
      "print(ws.freeze_panes)\n"
      "row = {h: c.value for h, c in zip(head, ws[2])}\n"
      "print(repr(row['任务']))\n"
      "print(type(row['发表时间']).__name__, row['发表时间'])\n"
      "print(type(row['首次搜索时间']).__name__, row['首次搜索时间'])\n"
      "print(type(row['点击数']).__name__, row['点击数'], type(row['得分']).__name__, row['得分'])\n"
      "print(ws.max_row, ws.column_dimensions['B'].width > 10)\n",
      folder.file("items.xlsx"));
  ASSERT_EQ(read.exitCode, 0) << read.output;
  // A2 as the freeze position means that row 1 alone stays in place. The 4 rows are the heading
  // and three items.
  EXPECT_EQ(read.output,
            "A2\n"
            "'任务,带\"引号\"\\n和换行'\n"
            "datetime 2026-12-30 08:15:00\n"
            "datetime 2026-12-31 08:01:00\n"
            "int 4321 float 0.25\n"
            "4 True\n");
}

// LibreOffice opens the CSV (as the report check does) and keeps the Chinese texts.
TEST_F(ExportProgram, LibreOfficeOpensTheCsv) {
  std::string office;
  // The loop does not stop at a match, so the last path that exists is the one used.
  for (const char* candidate :
       {"/usr/bin/soffice", "/usr/bin/libreoffice", "/usr/lib/libreoffice/program/soffice"})
    if (fs::exists(candidate)) office = candidate;
  if (office.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  if (!have_python_module("openpyxl")) GTEST_SKIP() << "python3-openpyxl is not installed";
  ASSERT_EQ(export_with({"--output", folder.file("items.csv")}).exitCode, 0);
  // A profile inside the test folder keeps the conversion apart from the user's own LibreOffice
  // settings and from an instance already running. The target is xlsx because openpyxl cannot read
  // CSV.
  const CapturedRun convert =
      run_and_capture({office, "--headless", "-env:UserInstallation=file://" + folder.file("office-profile"),
                       "--infilter=CSV:44,34,76,1", "--convert-to", "xlsx", "--outdir",
                       folder.file("converted"), folder.file("items.csv")},
                      folder.path(), 120);
  ASSERT_EQ(convert.exitCode, 0) << convert.output;
  // A4 is the task of the third item. It stands there only if the line break in the first two task
  // names stayed inside its cell; a split record would push it further down.
  const CapturedRun read = python(
      "import openpyxl, sys\n"
      "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
      "print(ws['A1'].value, ws['B2'].value, ws['A4'].value)\n",
      folder.file("converted/items.xlsx"));
  ASSERT_EQ(read.exitCode, 0) << read.output;
  EXPECT_EQ(read.output, "任务 地铁,一号线 \"开通\" 普通任务\n");
}

}  // namespace
}  // namespace lorvik::exporter
