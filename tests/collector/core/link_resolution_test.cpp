// Links as result pages write them, made absolute against the page's address and the engine's
// link prefix.
#include "core/link_resolution.h"

#include <gtest/gtest.h>

namespace lorvik::collector {
namespace {

struct LinkCase {
  const char* link;
  const char* page;
  const char* prefix;
  const char* expected;
};

const LinkCase kLinks[] = {
    // Already absolute, in either scheme and any letter case.
    {"http://a.cn/1.html", "https://s.cn/s?q=x", "", "http://a.cn/1.html"},
    {"HTTPS://a.cn/1.html", "s.cn/s", "", "HTTPS://a.cn/1.html"},
    // Protocol-relative: the page's scheme.
    {"//weibo.com/2286908003/IEY7vfLUm?refer_flag=1", "https://s.weibo.com/weibo?q=x", "",
     "https://weibo.com/2286908003/IEY7vfLUm?refer_flag=1"},
    {"//weibo.com/1/2", "127.0.0.1:8080/weibo?q=x", "", "http://weibo.com/1/2"},
    // Site-relative: the page's scheme and host (with its port).
    {"/same?id=7", "127.0.0.1:8080/s?q=x&page=0", "", "http://127.0.0.1:8080/same?id=7"},
    {"/p/9117888152?pid=1&amp;cid=0#1", "https://tieba.baidu.com/f/search/res?qw=x", "",
     "https://tieba.baidu.com/p/9117888152?pid=1&cid=0#1"},
    // A host without a scheme takes the page's.
    {"tieba.baidu.com/p/123", "https://tieba.baidu.com/f/search/res", "", "https://tieba.baidu.com/p/123"},
    {"127.0.0.1:18765/a/1.html", "127.0.0.1:18765/s", "", "http://127.0.0.1:18765/a/1.html"},
    // Bare redirect tokens: the engine's prefix, even a token ending in a dot.
    {"DSOYnZeCC_oG3-bZJ8IC2H7IiwFyEUfQ", "https://www.sogou.com/web?query=x",
     "https://www.sogou.com/link?url=", "https://www.sogou.com/link?url=DSOYnZeCC_oG3-bZJ8IC2H7IiwFyEUfQ"},
    {"44aejrzSKwVQJPJOVp91EOXD0mlUZJWXbhhp9J6i36M.", "127.0.0.1:9/web", "https://www.sogou.com/link?url=",
     "https://www.sogou.com/link?url=44aejrzSKwVQJPJOVp91EOXD0mlUZJWXbhhp9J6i36M."},
    // A prefix without a scheme is completed like a link.
    {"b", "127.0.0.1:18765/s?q=x", "127.0.0.1:18765/", "http://127.0.0.1:18765/b"},
    // Without a prefix, folder-relative links resolve against the page's folder.
    {"detail/3.html", "https://n.cn/news/list.html?p=2", "", "https://n.cn/news/detail/3.html"},
    {"?page=2", "https://n.cn/news/list.html?p=1", "", "https://n.cn/news/list.html?page=2"},
    {"x.html", "n.cn", "", "http://n.cn/x.html"},
    {"list.SHTML?id=1", "https://n.cn/a/b", "", "https://n.cn/a/list.SHTML?id=1"},
    // White space around the link and entity-encoded ampersands.
    {"  http://mp.weixin.qq.com/s?src=3&amp;timestamp=1&amp;ver=1 \n", "https://weixin.sogou.com/weixin", "",
     "http://mp.weixin.qq.com/s?src=3&timestamp=1&ver=1"},
    // Only "&amp;" itself is decoded, once: bare ampersands and a trailing one stay.
    {"http://a.cn/?x=1&y=&amp;amp;&z&amp&", "s.cn", "", "http://a.cn/?x=1&y=&amp;&z&amp&"},
    // No address to give.
    {"javascript:void(0)", "https://s.cn/s", "", ""},
    {"mailto:a@b.cn", "https://s.cn/s", "", ""},
    {"   ", "https://s.cn/s", "", ""},
};

TEST(LinkResolution, EveryFormBecomesAnAbsoluteAddress) {
  for (const LinkCase& c : kLinks) {
    EXPECT_EQ(absolute_link(c.link, c.page, c.prefix), c.expected)
        << "link \"" << c.link << "\" on " << c.page << " with prefix \"" << c.prefix << "\"";
  }
}

TEST(LinkResolution, EntryAddressesKeepOrGainTheirScheme) {
  EXPECT_EQ(entry_page_address("https://www.sogou.com/web?query=[keyword]"),
            "https://www.sogou.com/web?query=[keyword]");
  EXPECT_EQ(entry_page_address("s.weibo.com/weibo/[keyword]"), "http://s.weibo.com/weibo/[keyword]");
}

}  // namespace

}  // namespace lorvik::collector
