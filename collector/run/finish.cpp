#include "run/finish.h"

#include <cstdio>

#include "setup/engine_loader.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "platform/process.h"
#include "core/clock_texts.h"
#include "core/process_state.h"
#include "util/gbk_literals.h"
#include "websiteclassify.h"

namespace lorvik::collector {

void finish(CollectorRun& run) {
  std::vector<std::string> reports;
  for (int slot = static_cast<int>(run.taskList.tasks.size()) - 1; slot >= 0; --slot) {
    if (task_runnable(run, slot))
      reports.push_back(run.taskList.tasks[static_cast<std::size_t>(slot)].reportFileName);
  }
  platform::console_write(GBK("采集完成，报告已经打开可以关闭采集器了\n"));
  if (processState.cursysconfig.spreadsheet == "none") return;
  std::vector<std::string> nativeReports;
  for (const std::string& report : reports) nativeReports.push_back(platform::native_path(report));
  std::vector<std::string> command =
      spreadsheet_command(processState.cursysconfig.spreadsheet, nativeReports);
  if (command.empty() || platform::start_program(command.front(), command) < 0)
    platform::console_write(GBK("没有发现excel程序目录"));
}

int shut_down(CollectorRun& run, bool restart) {
  processState.cursysconfig.proxyList.clear();
  log_text(GBK("\n\t正在释放正负判定词典...\n"));
  FreeDataDic(run.categoryDic, kDictionarySize);
  for (auto& dic : run.prefixDics) FreeDataDic(dic, kDictionarySize);
  FreeDataDic(run.passLinks, kDictionarySize);
  log_text(GBK("\n\t正在释放元搜索引擎的分配空间...\n"));
  FreeMallocMemberEngine(run.engines, run.engineCount);
  run.taskList = SearchTaskList{};
  processState.SearchWebsitelist.clear();
  freewebsiteanalysis();

  const std::string hashes(54, '#');
  log_printf(GBK("\n**********程序结束时间 %s***********\n").c_str(), get_cur_time());
  log_printf("\n%s\n", hashes.c_str());
  log_printf("\n%s\n", hashes.c_str());
  log_text(GBK("\n#######################程序结束#######################\n"));
  log_printf("\n%s\n", hashes.c_str());
  log_printf("\n%s\n", hashes.c_str());
  if (processState.logfp) {
    std::fclose(processState.logfp);
    processState.logfp = nullptr;
  }
  platform::console_write(GBK("\n程序结束!\n"));
  if (restart) {
    platform::console_write(GBK("\n程序重新启动...\n"));
    std::FILE* flag = platform::open_file("restart.flg", "w");
    if (flag)
      std::fclose(flag);
    else
      platform::console_printf("*********Error: cannot open file1 %s to read.\n", "restart.flg");
  }
  return 0;
}

std::vector<std::string> spreadsheet_command(const std::string& setting,
                                             const std::vector<std::string>& reports) {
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

}  // namespace lorvik::collector
