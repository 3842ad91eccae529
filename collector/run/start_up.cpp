#include "run/start_up.h"

#include <string>

#include "judge/judging.h"
#include "setup/dofile.h"
#include "setup/engine_loader.h"
#include "fetch/curl_fetch.h"
#include "fetch/socket_fetch.h"
#include "fetch/text_encodings.h"
#include "setup/task_file_conversion.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "core/clock_texts.h"
#include "core/process_state.h"
#include "setup/sysconfig_loader.h"
#include "report/initial_report.h"
#include "setup/site_list_loader.h"
#include "setup/task_loader.h"
#include "util/gbk_literals.h"
#include "util/text_fields.h"
#include "websiteclassify.h"
#include "judge/judging_dictionary.h"

namespace lorvik::collector {

namespace {

// serverconfig.xml holds the bearer token, engine.xml the cookies: owner-only files. Warns once
// per file and run when others may read it.
void warn_about_readable_secrets() {
  for (const char* name : {"serverconfig.xml", "engine.xml"}) {
    if (!platform::readable_by_others(name)) continue;
    const std::string format =
        GBK("\n警告：%s 含有登录信息，却可被其他用户读取，请改为仅本用户可读（chmod 600 %s）\n");
    platform::console_printf(format.c_str(), name, name);
    log_printf(format.c_str(), name, name);
  }
}

}  // namespace

bool start_up(CollectorRun& run, int& exitCode) {
  platform::console_write(GBK("\n欢迎使用Lorvikmetaspider采集器系统！\n"));
  run.groupNumber = 1;
  processState.runversion = 0;
  platform::remove_file("restart.flg");

  std::string logName = replace_all(std::string("log/log ") + get_cur_time() + ".txt", ":", "_");
  processState.logfp = platform::open_file(logName, "a");
  if (!processState.logfp) {
    platform::console_printf("*********Error: cannot open file1 %s to read.\n", "log.txt");
    exitCode = 1;  // nothing ran: not a success
    return false;
  }
  log_text("\n**********excel log***********\n");

  processState.SearchWebsitelist.clear();

  log_text(GBK("\n#######################程序开始#######################\n"));
  log_printf(GBK("\n**********开始运行时间 %s***********\n").c_str(), get_cur_time());
  platform::console_printf(GBK("\n开始运行时间 %s\n").c_str(), get_cur_time());

  log_text(GBK("\n正在初始化系统运行参数...\n"));
  warn_about_readable_secrets();
  InitializeSystemConfig();

  // The usage count goes to the configured server only; none is configured by default.
  if (!processState.cursysconfig.usagecountserver.empty()) {
    std::string answer;
    GetUrlContentCookie(processState.cursysconfig.usagecountserver + "/as/as/count.php?p=mini&t=try", answer,
                        " ");
  }

  log_text(GBK("\n正在初始化成员搜索引擎...\n"));
  dofile("engineruleaes.xml", data_file_key(), "enginerule.xml");
  run.engineCount = InitializeMemberRuleFromText(run.engines);
  // The plain rules never stay on disk, whatever the loading gave.
  platform::remove_file("enginerule.xml");
  processState.MemberEngineWebPageNum.fill(0);
  processState.MemberEngineCookieCount.fill(0);
  if (run.engineCount > 0) {
    for (const MemberEngine& engine : run.engines)
      processState.MemberEngineWebPageNum[static_cast<std::size_t>(engine.engineId)] =
          engine.MAXCHANGEUSERPAGENUM + 1;
  }
  processState.cursysconfig.memberEngineCount = run.engineCount > 0 ? run.engineCount : 0;
  if (run.engineCount <= 0) {
    log_text(GBK("\n搜索引擎数目为0，服务器中止!\n"));
    std::fclose(processState.logfp);
    processState.logfp = nullptr;
    platform::console_write(GBK("\n搜索引擎数目为0，元搜索服务中止!\n"));
    exitCode = -1;
    return false;
  }

  platform::sleep_seconds(1);
  log_text(GBK("\n正在初始化搜索任务空间...\n"));
  fileutf8togb2312("0renwu.xml", "0renwugb2312.xml");
  InitializeSearchTaskFromText(run.taskList, prepare_task_outputs);
  platform::remove_file("0renwugb2312.xml");
  if (run.taskList.enabledCount == 0) {
    platform::console_write(GBK("没有要采集的任务\n"));
    platform::wait_for_key();
    exitCode = 0;
    return false;
  }

  for (auto& list : processState.weibocookielist) list.clear();
  processState.weibocookienum.fill(0);

  log_text(GBK("\n正在初始化搜索网址列表...\n"));
  InitializeSearchWebsiteFromText();
  initwebsiteanalysis();
  platform::sleep_seconds(1);

  log_text(GBK("\n初始化分配词典空间...\n"));
  Init_one_Dictionnary(run.categoryDic, kDictionarySize);
  for (auto& dic : run.prefixDics) Init_one_Dictionnary(dic, kDictionarySize);
  log_text(GBK("\n正在导入正负判定词典...\n"));
  dofile("catetorydicaes.txt", data_file_key(), "catetorydic.txt");
  Load_Judging_Dictionnary("catetorydic.txt", run.categoryDic, run.prefixDics, kDictionarySize,
                           run.attributes);
  platform::remove_file("catetorydic.txt");

  log_text(GBK("\n输出目录检测...\n"));
  if (!platform::is_directory("result")) platform::make_directories("result");
  if (!platform::is_directory(GBK("result/转载文章"))) platform::make_directories(GBK("result/转载文章"));
  // A run killed while it wrote a report leaves its temporary file; the report itself is whole.
  platform::remove_leftover_temporaries("result");
  log_text(GBK("\n循环执行任务开始...\n"));
  return true;
}

}  // namespace lorvik::collector
