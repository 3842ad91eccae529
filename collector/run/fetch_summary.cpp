#include "run/fetch_summary.h"

#include <string>

#include "core/process_state.h"
#include "platform/console.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

namespace {

// Console and log alike.
void tell(const std::string& gbkText) {
  platform::console_write(gbkText);
  log_text(gbkText);
}

}  // namespace

const std::string& failure_name(FetchFailure cause) {
  switch (cause) {
    case FetchFailure::None:
      return GBK("无");
    case FetchFailure::HostNotFound:
      return GBK("无法解析主机名");
    case FetchFailure::Refused:
      return GBK("连接被拒绝");
    case FetchFailure::TimedOut:
      return GBK("超时");
    case FetchFailure::Tls:
      return GBK("TLS或证书错误");
    case FetchFailure::HttpStatus:
      return GBK("网站返回HTTP错误状态");
    case FetchFailure::Refusal:
      return GBK("微博搜索拒绝了令牌或请求频率");
    case FetchFailure::Empty:
      return GBK("回答为空");
    case FetchFailure::Other:
      break;
  }
  return GBK("传输错误");
}

const std::string& failure_advice(FetchFailure cause) {
  switch (cause) {
    case FetchFailure::HostNotFound:
      return GBK(
          "主机名无法解析：这台电脑很可能没有连上网络，或者DNS不可用。请检查网络连接和DNS设置；"
          "使用代理时请检查 serverconfig.xml 中的 webproxylist。");
    case FetchFailure::Refused:
      return GBK(
          "连接被拒绝：请检查 serverconfig.xml 中的代理（webproxylist）是否可用、engine.xml "
          "中引擎的地址是否正确，"
          "以及防火墙设置。");
    case FetchFailure::TimedOut:
      return GBK(
          "请求超时：网络很慢、被防火墙拦截，或者代理没有回应。请检查网络和代理；需要时加大 serverconfig.xml "
          "中的 "
          "fetchtimeout。");
    case FetchFailure::Tls:
      return GBK(
          "TLS握手或证书错误：请检查系统时间是否正确，以及系统的根证书（ca-certificates）是否已安装。");
    case FetchFailure::HttpStatus:
      return GBK(
          "网站返回了错误状态（如403、404、429）：网站可能限制了访问，或者引擎地址已经失效。请检查 "
          "engine.xml "
          "中的引擎地址和cookie，并降低采集频率（serverconfig.xml 中的 timeinterval）。");
    case FetchFailure::Refusal:
      return GBK("微博搜索拒绝了请求：请检查 serverconfig.xml 中的 twitterbearertoken，或稍后再试。");
    case FetchFailure::None:
    case FetchFailure::Empty:
    case FetchFailure::Other:
      break;
  }
  return GBK("网站没有返回内容：请检查网络连接和代理设置（serverconfig.xml 中的 webproxylist）。");
}

void print_group_fetch_summary(const std::vector<MemberEngine>& engines) {
  bool headed = false;
  for (const MemberEngine& engine : engines) {
    if (engine.engineId < 0 || engine.engineId >= kEngineIdTableSize) continue;
    FetchTally& tally = processState.groupFetches[static_cast<std::size_t>(engine.engineId)];
    if (tally.requests() == 0) continue;
    if (!headed) tell(GBK("\n本组各引擎的请求：\n"));
    headed = true;
    std::string line = "  " + engine.ENGINENAME + GBK("：成功") + std::to_string(tally.succeeded) +
                       GBK("次，失败") + std::to_string(tally.failed) + GBK("次");
    if (tally.failed > 0) line += GBK("（主要原因：") + failure_name(tally.main_cause()) + GBK("）");
    tell(line + "\n");
    tally = FetchTally();  // an engine id shared by two records is told once
  }
  processState.groupFetches.fill(FetchTally());
}

bool run_fetched_nothing() {
  const FetchTally& run = processState.runFetches;
  return run.requests() > 0 && run.succeeded == 0;
}

void report_nothing_fetched() {
  const FetchTally& run = processState.runFetches;
  const FetchFailure cause = run.main_cause();
  tell(GBK("\n本次运行没有一个请求成功（") + std::to_string(run.failed) +
       GBK("次请求全部失败），没有采集到任何内容。\n"));
  tell(GBK("最可能的原因：") + failure_name(cause) + "\n" + failure_advice(cause) + "\n");
}

}  // namespace lorvik::collector
