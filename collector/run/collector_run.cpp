#include "run/collector_run.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "analysis/judging.h"
#include "engine/dofile.h"
#include "engine/engine_loader.h"
#include "extract/duplicates.h"
#include "extract/hash_dictionary.h"
#include "extract/result_list.h"
#include "fetch/cookie_lists.h"
#include "fetch/page_fetch.h"
#include "fetch/text_encodings.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "report/report_output.h"
#include "run/clock_texts.h"
#include "run/command_file.h"
#include "run/globals.h"
#include "run/search_task.h"
#include "run/sysconfig.h"
#include "run/task_loader.h"
#include "util/gbk_literals.h"
#include "util/text_fields.h"
#include "websiteclassify.h"

namespace {

constexpr int kPageRestartLimit = 100000;

// What main keeps for the whole run.
struct Run {
  SearchTaskList taskList;
  std::vector<MemberEngine> engines;
  int engineCount = 0;
  HashDictionary categoryDic;
  std::array<HashDictionary, 3> prefixDics;
  AttributeOfDic attributes;
  int groupNumber = 1;
  int taskRunsStarted = 0;
  int addResult = -1;
  int delResult = -1;
};

enum class CommandOutcome { Continue, Exit, Fatal };

void console(const std::string& gbk) { platform::console_write(gbk); }
void log_text(const std::string& gbk) { log_printf("%s", gbk.c_str()); }

[[noreturn]] void exit_on_command() {
  log_text(GBK("\n\t\t检测到退出命令\n"));
  if (g.logfp) {
    std::fclose(g.logfp);
    g.logfp = nullptr;
  }
  console(GBK("\n程序结束!\n"));
  platform::wait_for_key();
  std::exit(0);
}

// Reads the command file; in the read after an engine run, add and del act too.
CommandOutcome read_commands(Run& run, bool afterEngineRun, int currentSlot) {
  std::vector<CollectorCommand> commands;
  CommandFileStatus status = ReadCommandFile(commands);
  if (status == CommandFileStatus::NotReadable) platform::console_printf("Error: cannot open file2 %s to read.\n", "tasklist.txt");
  if (status == CommandFileStatus::NotWritable) {
    platform::console_printf("Error: cannot open file %s to read.\n", "tasklist.txt");
    platform::wait_for_key();
    return CommandOutcome::Fatal;
  }
  for (const CollectorCommand& command : commands) {
    if (is_exit_command(command)) exit_on_command();
    if (!afterEngineRun || g.cursysconfig.outputtype == "Newtable") continue;
    if (command.name == "add") {
      run.addResult = AddOneSearchTask(run.taskList, decimal_value(command.argument));
      platform::console_printf("AddTaskLocation is : %d\n", run.addResult);
    } else if (command.name == "del") {
      run.delResult = DelOneSearchTask(run.taskList, decimal_value(command.argument), 1);
      platform::console_printf("DelTaskLocation is : %d    current i: %d\n ", run.delResult, currentSlot);
    }
  }
  return CommandOutcome::Continue;
}

bool engine_selected(const MemberEngine& engine, const OrigalQueryResult& task) {
  return task.engineTypes.find(std::to_string(engine.TYPEID)) != std::string::npos;
}

// Hands a cookie-using microblog engine its next cookie when its page counter asks for it.
void switch_cookie(MemberEngine& engine) {
  if (engine.TYPEID != 6 || engine.engineId == 21 || engine.engineId == 17) return;
  const int id = engine.engineId;
  if (g.MemberEngineWebPageNum[static_cast<std::size_t>(id)] >= 2) {
    log_text(GBK("\n    切换微博cookie\n"));
    g.MemberEngineWebPageNum[static_cast<std::size_t>(id)] = 0;
    log_text(GBK("\n  读取微博cookie文件\n"));
    readallcookiefile();
    int list = id == 15 ? 0 : id == 18 ? 1 : id == 20 ? 2 : -1;
    if (list >= 0) {
      const auto& cookies = g.weibocookielist[static_cast<std::size_t>(list)];
      const int count = g.weibocookienum[static_cast<std::size_t>(list)];
      if (count > 0 && static_cast<int>(cookies.size()) >= count)
        engine.COOKIE = cookies[static_cast<std::size_t>(g.MemberEngineCookieCount[static_cast<std::size_t>(id)] % count)];
      else
        engine.COOKIE.assign(1, ' ');  // a single blank: no cookie
    }
  }
  ++g.MemberEngineCookieCount[static_cast<std::size_t>(id)];
}

enum class EngineLoopEnd { Done, TaskAdded, TaskDeleted, PageLimit, Fatal };

// One engine run of a task: collect, analyse, de-duplicate, judge, output, read commands.
EngineLoopEnd run_engines(Run& run, OrigalQueryResult& task, int taskSlot, int& nextSlot) {
  g.CurTaskEngineNum = 0;
  for (int k = 0; k < run.engineCount && k < task.engineSlotCount; ++k) {
    MemberEngine& engine = run.engines[static_cast<std::size_t>(k)];
    if (!engine_selected(engine, task)) continue;

    switch_cookie(engine);
    log_printf(GBK("\n    搜索引擎：%s\n").c_str(), engine.ENGINENAME.c_str());
    ++g.CurTaskEngineNum;
    HashDictionary passLinks;
    Init_one_Dictionnary(passLinks, kDictionarySize);

    log_printf(GBK("    ***信息采集组件 开始 %s\n").c_str(), get_cur_time());
    console(GBK("    \n正在采集不要关闭."));
    g.CurRunTime = get_cur_time_second();
    GetSingleOrigalQueryResult(task, run.engines, run.engineCount, k);
    log_printf(GBK("    ***信息采集组件 结束 %s\n").c_str(), get_cur_time());

    log_printf(GBK("    ***信息分析组件 开始 %s\n").c_str(), get_cur_time());
    PrintTimeProcess();
    Multi_AnalysisSingleOrigalQueryResult(task, run.engines, run.engineCount, k);
    log_printf(GBK("    ***信息分析组件 结束 %s\n").c_str(), get_cur_time());
    PrintTimeProcess();

    log_printf(GBK("    信息去重组件 开始  %s").c_str(), get_cur_time());
    SkipReapeatSingleOrigalQueryResult(task, run.engines, run.engineCount, passLinks, kDictionarySize, k);
    log_printf(GBK("    信息去重组件 结束  %s\n").c_str(), get_cur_time());
    PrintTimeProcess();

    log_printf(GBK("    信息正负判定组件 开始  %s\n").c_str(), get_cur_time());
    JudgingSingleOrigalQueryResult(task, run.engines, run.engineCount, run.categoryDic, kDictionarySize,
                                   run.attributes, k);
    log_printf(GBK("    信息正负判定组件 结束  %s\n").c_str(), get_cur_time());
    PrintTimeProcess();

    log_text(GBK("    正在输出查询结果...\n"));
    OutputQueryResultToText("queryresults.txt", task, run.engines, run.engineCount, k);
    log_text(GBK("    正在释放重复判定词典...\n"));
    FreeDataDic(passLinks, kDictionarySize);

    if (read_commands(run, true, taskSlot) == CommandOutcome::Fatal) return EngineLoopEnd::Fatal;
    log_text(GBK("\n    实时读任务列表结束...\n"));
    if (run.addResult != -1) {
      nextSlot = run.addResult;
      run.addResult = -1;
      console("add a new task\n");
      return EngineLoopEnd::TaskAdded;
    }
    if (run.delResult != -1) {
      const bool current = run.delResult == taskSlot;
      run.delResult = -1;
      console("del a old task\n");
      return current ? EngineLoopEnd::TaskDeleted : EngineLoopEnd::Done;
    }
    log_printf(GBK("\n %s引擎获取网页数...%d\n").c_str(), engine.ENGINENAME.c_str(),
               g.MemberEngineWebPageNum[static_cast<std::size_t>(engine.engineId)]);
    log_printf(GBK("总网页获取数目：%d\n").c_str(), g.WebpageSum);
    if (g.WebpageSum > kPageRestartLimit) return EngineLoopEnd::PageLimit;
  }
  return EngineLoopEnd::Done;
}

bool task_runnable(const Run& run, int slot) {
  const OrigalQueryResult& task = run.taskList.tasks[static_cast<std::size_t>(slot)];
  return run.taskList.slotFlags[static_cast<std::size_t>(slot)] == 1 && task.rowsWritten < task.recordLimit &&
         task.state == 1;
}

// One task of a group; false when the run must stop (page limit or a fatal command-file error).
bool run_task(Run& run, int slot, int& nextSlot, bool& fatal) {
  OrigalQueryResult& task = run.taskList.tasks[static_cast<std::size_t>(slot)];
  const int now = get_cur_time_second();
  task.remainingWait = task.remainingWait + task.lastCheckTime - now;
  task.lastCheckTime = now;
  if (task.remainingWait > 0) {
    const std::string format = GBK("\n*******************第%d个任务：%s需要等待%d秒**********************\n");
    platform::console_printf(format.c_str(), run.taskRunsStarted, task.searchConditions.c_str(), task.remainingWait);
    log_printf(format.c_str(), run.taskRunsStarted, task.searchConditions.c_str(), task.remainingWait);
    return true;
  }

  ++run.taskRunsStarted;
  platform::console_printf(GBK("\n****正在采集“%s”相关内容*****\n").c_str(), task.taskName.c_str());
  log_printf("\n%s\n", std::string(104, '=').c_str());
  log_printf(GBK("\n****正在采集“%s”相关内容*****\n").c_str(), task.taskName.c_str());
  log_printf(GBK("\n    开始时间 %s\n").c_str(), get_cur_time());
  if (task.fixedSite == 1 && g.SearchWebsiteNum <= 1) console(GBK("\n请在任务管理中增加定点网站的网址！\n\n"));

  EngineLoopEnd end = run_engines(run, task, slot, nextSlot);
  if (end == EngineLoopEnd::Fatal) {
    fatal = true;
    return false;
  }

  ++task.pagePassCounter;
  if (task.pagePassCounter > task.nextPageCount) task.pagePassCounter = 1;

  if (end != EngineLoopEnd::TaskDeleted) {
    log_text(GBK("\n    正在释放单个查询结果的分配空间...\n"));
    console(GBK("\n特别提示：如果多个引擎增加文章为0篇您可以关闭本采集器\n"));
    FreeMallocSingleReult(&task, run.engines);
    log_text(GBK("\n    释放单个查询结果的分配空间结束...\n"));
  }
  return g.WebpageSum <= kPageRestartLimit;
}

// Start-up; returns false with exitCode set when the run ends before the groups.
bool start_up(Run& run, int& exitCode) {
  console(GBK("\n欢迎使用Lorvikmetaspider采集器系统！\n"));
  run.groupNumber = 1;
  g.runversion = 0;
  platform::remove_file("restart.flg");

  std::string logName = replace_all(std::string("log/log ") + get_cur_time() + ".txt", ":", "_");
  g.logfp = platform::open_file(logName, "a");
  if (!g.logfp) {
    platform::console_printf("*********Error: cannot open file1 %s to read.\n", "log.txt");
    exitCode = 0;
    return false;
  }
  log_text("\n**********excel log***********\n");

  g.UrlWebBuf.clear();
  g.tempWebBuf.clear();
  g.SearchWebsitelist.clear();

  log_text(GBK("\n#######################程序开始#######################\n"));
  log_printf(GBK("\n**********开始运行时间 %s***********\n").c_str(), get_cur_time());
  platform::console_printf(GBK("\n开始运行时间 %s\n").c_str(), get_cur_time());

  log_text(GBK("\n正在初始化系统运行参数...\n"));
  InitializeSystemConfig();

  // The usage count goes to the configured server only; none is configured by default.
  if (!g.cursysconfig.usagecountserver.empty()) {
    std::string answer;
    GetUrlContentCookie(g.cursysconfig.usagecountserver + "/as/as/count.php?p=mini&t=try", answer, " ");
  }

  log_text(GBK("\n正在初始化成员搜索引擎...\n"));
  dofile("engineruleaes.xml", data_file_key(), "enginerule.xml");
  run.engineCount = InitializeMemberRuleFromText(run.engines);
  g.MemberEngineWebPageNum.fill(0);
  g.MemberEngineCookieCount.fill(0);
  if (run.engineCount > 0) {
    for (const MemberEngine& engine : run.engines)
      g.MemberEngineWebPageNum[static_cast<std::size_t>(engine.engineId)] = engine.MAXCHANGEUSERPAGENUM + 1;
  }
  g.cursysconfig.memberEngineCount = run.engineCount > 0 ? run.engineCount : 0;
  if (run.engineCount <= 0) {
    log_text(GBK("\n搜索引擎数目为0，服务器中止!\n"));
    std::fclose(g.logfp);
    g.logfp = nullptr;
    console(GBK("\n搜索引擎数目为0，元搜索服务中止!\n"));
    exitCode = -1;
    return false;
  }

  platform::sleep_seconds(1);
  log_text(GBK("\n正在初始化搜索任务空间...\n"));
  fileutf8togb2312("0renwu.xml", "0renwugb2312.xml");
  InitializeSearchTaskFromText(run.taskList);
  platform::remove_file("0renwugb2312.xml");
  if (run.taskList.enabledCount == 0) {
    console(GBK("没有要采集的任务\n"));
    platform::wait_for_key();
    exitCode = 0;
    return false;
  }

  for (auto& list : g.weibocookielist) list.clear();
  g.weibocookienum.fill(0);

  log_text(GBK("\n正在初始化搜索网址列表...\n"));
  InitializeSearchWebsiteFromText();
  initwebsiteanalysis();
  platform::sleep_seconds(1);

  log_text(GBK("\n初始化分配词典空间...\n"));
  Init_one_Dictionnary(run.categoryDic, kDictionarySize);
  for (auto& dic : run.prefixDics) Init_one_Dictionnary(dic, kDictionarySize);
  log_text(GBK("\n正在导入正负判定词典...\n"));
  dofile("catetorydicaes.txt", data_file_key(), "catetorydic.txt");
  Load_Judging_Dictionnary("catetorydic.txt", run.categoryDic, run.prefixDics, kDictionarySize, run.attributes);
  platform::remove_file("catetorydic.txt");

  log_text(GBK("\n输出目录检测...\n"));
  if (!platform::is_directory("result")) platform::make_directories("result");
  if (!platform::is_directory(GBK("result/转载文章"))) platform::make_directories(GBK("result/转载文章"));
  log_text(GBK("\n循环执行任务开始...\n"));
  return true;
}

enum class GroupsEnd { Finish, Restart, Fatal };

GroupsEnd run_groups(Run& run) {
  while (true) {
    platform::console_printf(GBK("\n第%d组分页采集开始\n").c_str(), run.groupNumber);
    log_printf(GBK("\n第%d组分页采集开始\n").c_str(), run.groupNumber);
    if (read_commands(run, false, -1) == CommandOutcome::Fatal) return GroupsEnd::Fatal;
    log_text(GBK("\n\t\t读入任务列表结束...\n"));

    bool pageLimit = false;
    for (int slot = static_cast<int>(run.taskList.tasks.size()) - 1; slot >= 0;) {
      int nextSlot = slot - 1;
      if (task_runnable(run, slot)) {
        bool fatal = false;
        if (!run_task(run, slot, nextSlot, fatal)) {
          if (fatal) return GroupsEnd::Fatal;
          pageLimit = true;
          break;
        }
      }
      slot = nextSlot;
    }

    ++run.groupNumber;
    if (pageLimit || g.WebpageSum > kPageRestartLimit) return GroupsEnd::Restart;

    if (g.SearchWebsiteCurrentNum + 5 < g.SearchWebsiteNum - 1) {
      g.SearchWebsiteCurrentNum += 6;
    } else {
      g.SearchWebsiteCurrentNum = 1;
      ++g.SearchWebsiteCycleNum;
    }
    if (g.CurNewRecordsSum == 0 && g.SearchWebsiteCycleNum > 0) return GroupsEnd::Finish;
    g.CurNewRecordsSum = 0;
    platform::sleep_seconds(g.cursysconfig.timeinterval);
  }
}

void finish(Run& run) {
  std::vector<std::string> reports;
  for (int slot = static_cast<int>(run.taskList.tasks.size()) - 1; slot >= 0; --slot) {
    if (task_runnable(run, slot)) reports.push_back(run.taskList.tasks[static_cast<std::size_t>(slot)].reportFileName);
  }
  console(GBK("采集完成，报告已经打开可以关闭采集器了\n"));
  if (g.cursysconfig.spreadsheet == "none") return;
  std::vector<std::string> nativeReports;
  for (const std::string& report : reports) nativeReports.push_back(platform::native_path(report));
  std::vector<std::string> command = spreadsheet_command(g.cursysconfig.spreadsheet, nativeReports);
  if (command.empty() || platform::start_program(command.front(), command) < 0)
    console(GBK("没有发现excel程序目录"));
}

int shut_down(Run& run, bool restart) {
  g.cursysconfig.proxyList.clear();
  log_text(GBK("\n\t正在释放正负判定词典...\n"));
  FreeDataDic(run.categoryDic, kDictionarySize);
  for (auto& dic : run.prefixDics) FreeDataDic(dic, kDictionarySize);
  log_text(GBK("\n\t正在释放元搜索引擎的分配空间...\n"));
  FreeMallocMemberEngine(run.engines, run.engineCount);
  run.taskList = SearchTaskList{};
  g.UrlWebBuf.clear();
  g.tempWebBuf.clear();
  g.SearchWebsitelist.clear();
  freewebsiteanalysis();

  const std::string hashes(54, '#');
  log_printf(GBK("\n**********程序结束时间 %s***********\n").c_str(), get_cur_time());
  log_printf("\n%s\n", hashes.c_str());
  log_printf("\n%s\n", hashes.c_str());
  log_text(GBK("\n#######################程序结束#######################\n"));
  log_printf("\n%s\n", hashes.c_str());
  log_printf("\n%s\n", hashes.c_str());
  if (g.logfp) {
    std::fclose(g.logfp);
    g.logfp = nullptr;
  }
  console(GBK("\n程序结束!\n"));
  if (restart) {
    console(GBK("\n程序重新启动...\n"));
    std::FILE* flag = platform::open_file("restart.flg", "w");
    if (flag)
      std::fclose(flag);
    else
      platform::console_printf("*********Error: cannot open file1 %s to read.\n", "restart.flg");
  }
  return 0;
}

}  // namespace

std::vector<std::string> spreadsheet_command(const std::string& setting, const std::vector<std::string>& reports) {
  std::vector<std::string> command;
  if (setting == "none") return command;
  if (setting.empty()) {
    const std::vector<std::vector<std::string>> candidates = {
        {"localc"}, {"libreoffice", "--calc"}, {"soffice", "--calc"}, {"gnumeric"}};
    for (const auto& candidate : candidates) {
      if (!platform::find_on_path(candidate.front()).empty()) {
        command = candidate;
        break;
      }
    }
    if (command.empty()) return command;
  } else {
    std::size_t start = 0;
    while (start < setting.size()) {
      std::size_t end = setting.find(' ', start);
      if (end == std::string::npos) end = setting.size();
      if (end > start) command.push_back(setting.substr(start, end - start));
      start = end + 1;
    }
  }
  command.insert(command.end(), reports.begin(), reports.end());
  return command;
}

int collector_main() {
  Run run;
  int exitCode = 0;
  if (!start_up(run, exitCode)) return exitCode;
  GroupsEnd end = run_groups(run);
  if (end == GroupsEnd::Fatal) return 0;
  if (end == GroupsEnd::Finish) finish(run);
  return shut_down(run, end == GroupsEnd::Restart);
}
