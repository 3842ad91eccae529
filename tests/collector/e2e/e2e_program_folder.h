// Program folders for whole collector runs against demo engines on 127.0.0.1: engine records
// and rules for engines on chosen ports, task lists, configurations, and readers for what a run
// leaves behind (reports, the run log, the console lines of each engine run).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "program_folder.h"

namespace lorvik::collector {

using namespace lorvik::test;

namespace e2e {

// One demo engine record: its id (its field rules are copies of the shipped demo rules), the
// port of the demo engine it talks to (always a port the test chose), and its type. host is
// 127.0.0.1 but for tests of a failing resolver, which use a reserved name ("*.invalid").
struct EngineRecord {
  int id = 9;
  int port = 0;
  int typeId = 5;
  std::string name = "演示搜索";  // UTF-8
  std::string host = "127.0.0.1";
};

// Writes engine.xml with these records and engineruleaes.xml with the shipped rules plus a copy
// of the demo rules for every record id other than 9.
void write_engines(const TempProgramFolder& folder, const std::vector<EngineRecord>& engines);

struct TaskRecord {
  int id = 2;
  std::string name;   // UTF-8
  std::string words;  // TOPICTEXT, UTF-8
  std::string engineType = "5";
  std::string filterWords;  // FILTERDICT, UTF-8
  int searchField = 1;
  int gatherType = 0;
  int state = 1;
  int gatherDays = 7;  // GATHERDAYNUM
};

// An enabled search task of the demo engines.
inline TaskRecord task(int id, const std::string& name, const std::string& words,
                       const std::string& filterWords = "", int searchField = 1) {
  TaskRecord t;
  t.id = id;
  t.name = name;
  t.words = words;
  t.filterWords = filterWords;
  t.searchField = searchField;
  return t;
}

void write_tasks(const TempProgramFolder& folder, const std::vector<TaskRecord>& tasks);

struct Settings {
  int nextPages = 0;
  int fullTextThreads = 3;
  int mainTextFlag = 1;
  int maxResults = 200;
  std::string spreadsheet = "none";
  int fetchTimeout = 0;  // seconds; 0 = the collector's own time-outs
};

void write_config(const TempProgramFolder& folder, const Settings& settings);

// A row of a report, cells as text (UTF-8, tags removed).
struct ReportRow {
  std::string title, source, time, label, reposts, repostLink, link;
  std::string linkText, author, searchTime, engineName;  // the cells after the replies
};

// The rows of result/<task>互联网信息报告_*.xls of the task (empty when there is none).
std::vector<ReportRow> report_rows(const TempProgramFolder& folder, const std::string& taskName);
// Files in result/转载文章/<task>/.
std::vector<std::string> repost_files(const TempProgramFolder& folder, const std::string& taskName);
// Rows of one repost file (UTF-8 text of the link cells).
int repost_file_rows(const TempProgramFolder& folder, const std::string& taskName, const std::string& file);

// Everything the run logs wrote under log/, as UTF-8.
std::string run_log(const TempProgramFolder& folder);
// The last "总网页获取数目：%d" of a log, or -1.
long logged_page_total(const std::string& log);

// What the console said per task: the sum of the "新增" counts and the last "累计" count of the
// lines "%d、%s 新增：%d篇，累计：%d 篇" that follow each "正在采集“<task>”" line.
struct AnnouncedRows {
  int added = 0;
  int stored = 0;
  int lines = 0;
};
std::map<std::string, AnnouncedRows> announced_rows(const std::string& consoleOutput);

// Seconds since 1970 of a report time "YYYY-MM-DD HH:MM:SS" (local time), or -1.
long long time_seconds(const std::string& text);

// Copies the built collector program into the folder (so the main-text library is looked for
// beside that copy); with withMainTextLibrary also <build>/app/libLorvikSHP.so. Returns the path
// of the copy.
std::string copy_collector(const TempProgramFolder& folder, const std::string& builtProgram,
                           bool withMainTextLibrary);
// <build>/app/libLorvikSHP.so when it has been built, else empty.
std::string built_main_text_library();

}  // namespace e2e

}  // namespace lorvik::collector
