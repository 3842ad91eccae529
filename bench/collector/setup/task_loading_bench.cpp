// Start-up loading: 21 engines with their rules and 100 enabled tasks (each with its report file
// and repost folder), and the resident memory of the collector once they are loaded.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <string>
#include <vector>

#include "setup/engine_loader.h"
#include "fetch/text_encodings.h"
#include "setup/task_file_conversion.h"
#include "program_folder.h"
#include "core/process_state.h"
#include "report/initial_report.h"
#include "setup/task_loader.h"

using namespace lorvik::collector;
using namespace lorvik::test;

namespace {

// Generates engine, rule and task XML, puts it into a temporary program folder and times the calls
// that load it. Each iteration resets the globals and writes the two engine files again while the
// clock is stopped. The timed part then reads the engines, stores their count in processState,
// converts the task file and loads the task list, in that order. Both counts are compared with
// what the generators wrote, and the peak memory of the process goes into a counter.
std::string engines_file() {
  std::string xml = "<RECORDS>\n";
  for (int id = 1; id <= 21; ++id) {
    xml += "<RECORD><ID>" + std::to_string(id) +
           "</ID><ENGINENAME>engine</ENGINENAME>"
           "<ENTRYURL1>127.0.0.1/s?q=[keyword]</ENTRYURL1><ENTRYURL2>127.0.0.1/s?q=[keyword]</ENTRYURL2>"
           "<KEYWORDGBTOUTF8>1</KEYWORDGBTOUTF8><KEYWORDTOHEX>1</KEYWORDTOHEX><CHARSET>utf-8</CHARSET>"
           "<HEADERNAME></HEADERNAME><HEADERVALUE></HEADERVALUE><ERRORHTML></ERRORHTML><TYPEID>9</TYPEID>"
           "<TYPENAME>news</TYPENAME><CYCLETAG>&lt;li&gt;</CYCLETAG><PAGERULE>pn=0</PAGERULE>"
           "<PAGERULEHEADER>127.0.0.1</PAGERULEHEADER><MAXNEXTPAGECOUNT>0</MAXNEXTPAGECOUNT>"
           "<MAXSINGLEPAGERECORDCOUNT>0</MAXSINGLEPAGERECORDCOUNT><MAXWAITTIME>0</MAXWAITTIME><ISVALID>1</"
           "ISVALID>"
           "<USESECONDSEARCH>0</USESECONDSEARCH><COOKIE></COOKIE><USER></USER>"
           "<MAXCHANGEUSERPAGENUM>100</MAXCHANGEUSERPAGENUM></RECORD>\n";
  }
  return xml + "</RECORDS>\n";
}

// ENGINEID ties nine rules to each record of engines_file, so both loops must cover the same ids.
// The rule id is id * 10 + r: engine 1 gets 10 to 18 and engine 21 gets 210 to 218, with no
// repeats as long as r stays below 10.
std::string rules_file() {
  std::string xml = "<RECORDS>\n";
  for (int id = 1; id <= 21; ++id) {
    for (int r = 0; r < 9; ++r) {
      xml += "<RECORD><ID>" + std::to_string(id * 10 + r) + "</ID><ENGINEID>" + std::to_string(id) +
             "</ENGINEID><NAME>f</NAME><ISVALID>1</ISVALID><BEGINTAG>&lt;span class=\"f" + std::to_string(r) +
             "\"&gt;</BEGINTAG><ENDTAG>&lt;/span&gt;</ENDTAG><FILTRULE></FILTRULE><ORDERID>" +
             std::to_string(r) +
             "</ORDERID><SECONDSEARCH>0</SECONDSEARCH><MATCHTYPE>0</MATCHTYPE><PATTERNTAG></PATTERNTAG></"
             "RECORD>\n";
    }
  }
  return xml + "</RECORDS>\n";
}

// Ids start at 2, so a count of 100 gives 2 to 101. The id is also part of the topic name, which
// keeps the names distinct. ENGINETYPE carries the same 9 as TYPEID in engines_file.
std::string tasks_file(int count) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n";
  for (int i = 0; i < count; ++i) {
    std::string n = std::to_string(i + 2);
    xml += "<RECORD><ID>" + n + "</ID><TOPICNAME>舆情任务" + n +
           "</TOPICNAME><ENGINETYPE>9</ENGINETYPE><TOPICTEXT>食品 安全#环境 污染#交通</TOPICTEXT>"
           "<GATHERTYPE>0</GATHERTYPE><STATE>1</STATE><FILTERDICT>安全#污染</FILTERDICT>"
           "<GATHERDAYNUM>30</GATHERDAYNUM><SEARCHFIELD>1</SEARCHFIELD></RECORD>\n";
  }
  return xml + "</RECORDS>\n";
}

void BM_LoadEnginesAndTasks(benchmark::State& state) {
  const int taskCount = static_cast<int>(state.range(0));
  TempProgramFolder folder;
  folder.enter();
  const std::string engines = engines_file(), rules = rules_file(), tasks = tasks_file(taskCount);
  folder.write("0renwu.xml", tasks);
  for (auto _ : state) {
    state.PauseTiming();
    reset_globals();
    // Set after reset_globals so that the reset cannot undo the limits.
    processState.cursysconfig.max_searchtask_num = 200;
    processState.cursysconfig.maxruleresultcount = 2000;
    folder.write("engine.xml", engines);
    folder.write("enginerule.xml", rules);
    // New in each iteration, so no load adds to the one before. Both are destroyed at the end of
    // the loop body, when the clock runs again, so freeing them is part of the measured time.
    std::vector<MemberEngine> table;
    SearchTaskList list;
    state.ResumeTiming();

    int count = InitializeMemberRuleFromText(table);
    processState.cursysconfig.memberEngineCount = count;
    fileutf8togb2312("0renwu.xml", "0renwugb2312.xml");
    InitializeSearchTaskFromText(list, prepare_task_outputs);
    benchmark::DoNotOptimize(list.enabledCount);
    // 21 is the number of records engines_file writes; change the two together.
    if (count != 21 || list.enabledCount != taskCount) state.SkipWithError("loading failed");

    state.PauseTiming();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes, so 51200 becomes 50 MB. It is a high-water mark that
    // does not fall between iterations.
    state.counters["max_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.ResumeTiming();
  }
  folder.leave();
}

}  // namespace

BENCHMARK(BM_LoadEnginesAndTasks)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_MAIN();
