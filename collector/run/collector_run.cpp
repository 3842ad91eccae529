#include "run/collector_run.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "judge/judging.h"
#include "dedupe/duplicates.h"
#include "core/hash_dictionary.h"
#include "collect/page_collection.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/folder_lock.h"
#include "report/report_output.h"
#include "report/report_writing.h"
#include "core/clock_texts.h"
#include "report/report_store.h"
#include "run/command_file.h"
#include "run/pass_reset.h"
#include "run/result_analysis.h"
#include "run/cookie_switch.h"
#include "run/fetch_summary.h"
#include "run/finish.h"
#include "core/process_state.h"
#include "run/run_state.h"
#include "run/start_up.h"
#include "setup/task_loader.h"
#include "util/gbk_literals.h"
#include "util/text_fields.h"

namespace lorvik::collector {

namespace {

enum class CommandOutcome { Continue, Fatal };

// Rows taken back from today's reports go to the results store as well: it keeps what it knew
// and takes the rows an earlier run could not store.
void store_taken_back_rows(const CollectorRun& run) {
  const MemberEngine noEngine;
  for (const OrigalQueryResult& task : run.taskList.tasks)
    if (!task.reportRows.empty()) store_report_rows(task, noEngine, 0, {});
}

// Writes the reports still unwritten; true when all are on disk now.
bool reports_written(CollectorRun& run) {
  const std::vector<std::string> unwritten = write_pending_reports(run.taskList.tasks);
  for (const std::string& name : unwritten) {
    platform::console_printf(GBK("\n报告 %s 没有写入，本次运行以错误结束\n").c_str(), name.c_str());
    log_printf(GBK("\n报告 %s 没有写入，本次运行以错误结束\n").c_str(), name.c_str());
  }
  return unwritten.empty();
}

[[noreturn]] void exit_on_command(CollectorRun& run) {
  log_text(GBK("\n\t\t检测到退出命令\n"));
  const bool written = reports_written(run);
  const int code = store_finish_run("exit command", written ? 0 : kExitReportsUnwritten);
  if (processState.logfp) {
    std::fclose(processState.logfp);
    processState.logfp = nullptr;
  }
  platform::console_write(GBK("\n程序结束!\n"));
  platform::wait_for_key();
  std::exit(code);
}

// Reads the command file; in the read after an engine run, add and del act too.
CommandOutcome read_commands(CollectorRun& run, bool afterEngineRun, int currentSlot) {
  std::vector<CollectorCommand> commands;
  std::string error;
  CommandFileStatus status = ReadCommandFile(commands, &error);
  if (status == CommandFileStatus::NotReadable)
    platform::console_printf("Error: cannot open file2 %s to read.\n%s: %s\n", "tasklist.txt", "tasklist.txt",
                             error.c_str());
  if (status == CommandFileStatus::NotWritable) {
    platform::console_printf("Error: cannot open file %s to read.\n", "tasklist.txt");
    platform::wait_for_key();
    return CommandOutcome::Fatal;
  }
  for (const CollectorCommand& command : commands) {
    if (is_exit_command(command)) exit_on_command(run);
    if (!afterEngineRun || processState.cursysconfig.outputtype == "Newtable") continue;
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

enum class EngineLoopEnd { Done, TaskAdded, TaskDeleted, PageLimit, Fatal };

// One engine run of a task: collect, analyse, de-duplicate, judge, output, read commands.
EngineLoopEnd run_engines(CollectorRun& run, OrigalQueryResult& task, int taskSlot, int& nextSlot) {
  processState.CurTaskEngineNum = 0;
  for (int k = 0; k < run.engineCount && k < task.engineSlotCount; ++k) {
    MemberEngine& engine = run.engines[static_cast<std::size_t>(k)];
    if (!engine_selected(engine, task)) continue;

    switch_cookie(engine);
    log_printf(GBK("\n    搜索引擎：%s\n").c_str(), engine.ENGINENAME.c_str());
    ++processState.CurTaskEngineNum;
    HashDictionary& passLinks = run.passLinks;
    Init_one_Dictionnary(passLinks, kDictionarySize);

    log_printf(GBK("    ***信息采集组件 开始 %s\n").c_str(), get_cur_time());
    platform::console_write(GBK("    \n正在采集不要关闭."));
    processState.CurRunTime = get_cur_time_second();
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
    ClearDataDic(passLinks);

    if (read_commands(run, true, taskSlot) == CommandOutcome::Fatal) return EngineLoopEnd::Fatal;
    log_text(GBK("\n    实时读任务列表结束...\n"));
    if (run.addResult != -1) {
      nextSlot = run.addResult;
      run.addResult = -1;
      platform::console_write("add a new task\n");
      return EngineLoopEnd::TaskAdded;
    }
    if (run.delResult != -1) {
      const bool current = run.delResult == taskSlot;
      run.delResult = -1;
      platform::console_write("del a old task\n");
      return current ? EngineLoopEnd::TaskDeleted : EngineLoopEnd::Done;
    }
    log_printf(GBK("\n %s引擎获取网页数...%d\n").c_str(), engine.ENGINENAME.c_str(),
               processState.MemberEngineWebPageNum[static_cast<std::size_t>(engine.engineId)]);
    log_printf(GBK("总网页获取数目：%d\n").c_str(), processState.WebpageSum);
    if (processState.WebpageSum > kPageRestartLimit) return EngineLoopEnd::PageLimit;
  }
  return EngineLoopEnd::Done;
}

// One task of a group; false when the run must stop (page limit or a fatal command-file error).
bool run_task(CollectorRun& run, int slot, int& nextSlot, bool& fatal) {
  OrigalQueryResult& task = run.taskList.tasks[static_cast<std::size_t>(slot)];
  const int now = get_cur_time_second();
  task.remainingWait = task.remainingWait + task.lastCheckTime - now;
  task.lastCheckTime = now;
  if (task.remainingWait > 0) {
    const std::string format = GBK("\n*******************第%d个任务：%s需要等待%d秒**********************\n");
    platform::console_printf(format.c_str(), run.taskRunsStarted, task.searchConditions.c_str(),
                             task.remainingWait);
    log_printf(format.c_str(), run.taskRunsStarted, task.searchConditions.c_str(), task.remainingWait);
    return true;
  }

  ++run.taskRunsStarted;
  platform::console_printf(GBK("\n****正在采集“%s”相关内容*****\n").c_str(), task.taskName.c_str());
  log_printf("\n%s\n", std::string(104, '=').c_str());
  log_printf(GBK("\n****正在采集“%s”相关内容*****\n").c_str(), task.taskName.c_str());
  log_printf(GBK("\n    开始时间 %s\n").c_str(), get_cur_time());
  if (task.fixedSite == 1 && processState.SearchWebsiteNum <= 1)
    platform::console_write(GBK("\n请在任务管理中增加定点网站的网址！\n\n"));

  EngineLoopEnd end = run_engines(run, task, slot, nextSlot);
  if (end == EngineLoopEnd::Fatal) {
    fatal = true;
    return false;
  }

  ++task.pagePassCounter;
  if (task.pagePassCounter > task.nextPageCount) task.pagePassCounter = 1;

  if (end != EngineLoopEnd::TaskDeleted) {
    log_text(GBK("\n    正在释放单个查询结果的分配空间...\n"));
    platform::console_write(GBK("\n特别提示：如果多个引擎增加文章为0篇您可以关闭本采集器\n"));
    FreeMallocSingleReult(&task, run.engines);
    log_text(GBK("\n    释放单个查询结果的分配空间结束...\n"));
  }
  return processState.WebpageSum <= kPageRestartLimit;
}

enum class GroupsEnd { Finish, Restart, Fatal };

GroupsEnd run_groups(CollectorRun& run) {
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

    print_group_fetch_summary(run.engines);
    ++run.groupNumber;
    if (pageLimit || processState.WebpageSum > kPageRestartLimit) return GroupsEnd::Restart;

    if (processState.SearchWebsiteCurrentNum + 5 < processState.SearchWebsiteNum - 1) {
      processState.SearchWebsiteCurrentNum += 6;
    } else {
      processState.SearchWebsiteCurrentNum = 1;
      ++processState.SearchWebsiteCycleNum;
    }
    if (processState.CurNewRecordsSum == 0 && processState.SearchWebsiteCycleNum > 0)
      return GroupsEnd::Finish;
    processState.CurNewRecordsSum = 0;
    platform::sleep_seconds(processState.cursysconfig.timeinterval);
  }
}

}  // namespace

bool task_runnable(const CollectorRun& run, int slot) {
  const OrigalQueryResult& task = run.taskList.tasks[static_cast<std::size_t>(slot)];
  return run.taskList.slotFlags[static_cast<std::size_t>(slot)] == 1 && task.rowsWritten < task.recordLimit &&
         task.state == 1;
}

int collector_main() {
  // One collector per program folder: a second one would write the same reports.
  platform::FolderLock folderLock;
  std::string holder, error;
  if (!folderLock.acquire(kFolderLockFile, holder, error)) {
    if (error.empty())
      platform::console_printf(GBK("\n程序目录已有采集器在运行（进程 %s，%s），本次启动退出。\n").c_str(),
                               holder.empty() ? "?" : holder.c_str(), kFolderLockFile);
    else
      platform::console_printf(GBK("\n无法锁定程序目录（%s：%s），本次启动退出。\n").c_str(), kFolderLockFile,
                               error.c_str());
    return kExitFolderLocked;
  }

  CollectorRun run;
  int exitCode = 0;
  if (!start_up(run, exitCode)) return exitCode;
  store_start_run();
  store_taken_back_rows(run);
  GroupsEnd end = run_groups(run);
  const bool written = reports_written(run);
  const int reportCode = written ? 0 : kExitReportsUnwritten;
  if (end == GroupsEnd::Fatal) return store_finish_run("stopped", reportCode);
  // A run without one successful request has nothing to show: it says why instead of opening
  // the reports, and ends with its own exit code.
  const bool nothingFetched = run_fetched_nothing();
  if (nothingFetched)
    report_nothing_fetched();
  else if (end == GroupsEnd::Finish)
    finish(run);
  const int storeCode = store_finish_run(end == GroupsEnd::Restart ? "restart" : "finished", reportCode);
  const int code = shut_down(run, end == GroupsEnd::Restart);
  if (code != 0) return code;
  return nothingFetched ? kExitNothingFetched : storeCode;
}

}  // namespace lorvik::collector
