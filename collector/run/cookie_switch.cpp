#include "run/cookie_switch.h"

#include "fetch/cookie_lists.h"
#include "run/globals.h"
#include "util/gbk_literals.h"

// Hands a cookie-using microblog engine its next cookie when its page counter asks for it.
void switch_cookie(MemberEngine& engine) {
  // Id 16 searches through the outside component, which needs no cookies.
  if (engine.TYPEID != 6 || engine.engineId == 21 || engine.engineId == 17 || engine.engineId == 16) return;
  const int id = engine.engineId;
  if (g.MemberEngineWebPageNum[static_cast<std::size_t>(id)] >= 2) {
    log_text(GBK("\n    切换微博cookie\n"));
    g.MemberEngineWebPageNum[static_cast<std::size_t>(id)] = 0;
    log_text(GBK("\n  读取微博cookie文件\n"));
    readallcookiefile();
    // Ids 33 and 35 are layouts of the same site as id 15 and log in with its accounts.
    int list = (id == 15 || id == 33 || id == 35) ? 0 : id == 18 ? 1 : id == 20 ? 2 : -1;
    if (list >= 0) {
      const auto& cookies = g.weibocookielist[static_cast<std::size_t>(list)];
      const int count = g.weibocookienum[static_cast<std::size_t>(list)];
      if (count > 0 && static_cast<int>(cookies.size()) >= count)
        engine.COOKIE = cookies[static_cast<std::size_t>(
            g.MemberEngineCookieCount[static_cast<std::size_t>(id)] % count)];
      else
        engine.COOKIE.assign(1, ' ');  // a single blank: no cookie
    }
    // The rotation position counts the switches, not the runs.
    ++g.MemberEngineCookieCount[static_cast<std::size_t>(id)];
  }
}
