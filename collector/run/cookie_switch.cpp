#include "run/cookie_switch.h"

#include "core/engine_ids.h"
#include "fetch/cookie_lists.h"
#include "core/process_state.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

// Hands a cookie-using microblog engine its next cookie when its page counter asks for it.
void switch_cookie(MemberEngine& engine) {
  // Engines 17 and 21 keep the cookie of their engine record: their cookie files have no list,
  // and the shipped engine records rely on them never switching.
  // Engine 16 searches through the outside component, which needs no cookies.
  if (engine.TYPEID != 6 || engine.engineId == kEngineNewsSearch ||
      engine.engineId == kEngineFixedCookieMicroblog || engine.engineId == kEngineMicroblogSearch)
    return;
  const int id = engine.engineId;
  if (processState.MemberEngineWebPageNum[static_cast<std::size_t>(id)] >= 2) {
    log_text(GBK("\n    切换微博cookie\n"));
    processState.MemberEngineWebPageNum[static_cast<std::size_t>(id)] = 0;
    log_text(GBK("\n  读取微博cookie文件\n"));
    readallcookiefile();
    const int list = cookie_list_of_engine(id);
    if (list >= 0) {
      const auto& cookies = processState.weibocookielist[static_cast<std::size_t>(list)];
      const int count = processState.weibocookienum[static_cast<std::size_t>(list)];
      if (count > 0 && static_cast<int>(cookies.size()) >= count)
        engine.COOKIE = cookies[static_cast<std::size_t>(
            processState.MemberEngineCookieCount[static_cast<std::size_t>(id)] % count)];
      else
        engine.COOKIE.assign(1, ' ');  // a single blank: no cookie
    }
    // The rotation position counts the switches, not the runs.
    ++processState.MemberEngineCookieCount[static_cast<std::size_t>(id)];
  }
}

}  // namespace lorvik::collector
