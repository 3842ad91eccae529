// The synthetic result page made of microblog search items: every item is framed by
// "<pagerulecycletag>" lines and its fields by begin/end markers that the engine rules cut.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "twitter_search.h"

namespace lorvik::collector {

using twitter::MTwitterSearch;
using twitter::TwitterItem;

constexpr std::size_t kTwitterPageLimit = 199000;
inline constexpr const char* kTwitterPageStart = "\n<pagerulecycletag>  \n";

// Appends the items (their UTF-8 fields converted to GBK) to text; stops appending once text is
// longer than 199000 bytes.
void append_twitter_items(std::string& text, const std::vector<TwitterItem>& items);

// Microblog search through the outside search component: pageCount pages of results turned into
// a synthetic result page ("<pagerulecycletag>" items with author/url/content/time markers).
// timeoutMs bounds every request. Always 0.
int GetUrlContent_twitter(const std::vector<std::string>& proxyList, int proxyCount, const std::string& query,
                          int pageCount, int timeoutMs, int threadCount, std::string& page);

}  // namespace lorvik::collector
