// The synthetic result page made of microblog search items: every item is framed by
// "<pagerulecycletag>" lines and its fields by begin/end markers that the engine rules cut.
// Field texts are HTML-escaped on the way in, so a post can never write a marker (or a tag) of
// its own and forge further items or fields.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/fetch_tally.h"
#include "twitter_search.h"

namespace lorvik::collector {

using twitter::MTwitterSearch;
using twitter::TwitterItem;

constexpr std::size_t kTwitterPageLimit = 199000;
inline constexpr const char* kTwitterPageStart = "\n<pagerulecycletag>  \n";
// The longest a whole microblog search (all its pages) may take.
constexpr int kTwitterSearchTimeMs = 30 * 1000;

// Appends the items (their UTF-8 fields converted to GBK and HTML-escaped) to text; stops
// appending once text is longer than 199000 bytes.
void append_twitter_items(std::string& text, const std::vector<TwitterItem>& items);

// Microblog search through the outside search component: up to pageCount pages of results (one
// request per page, each continuing where the previous ended) turned into a synthetic result
// page ("<pagerulecycletag>" items with author/url/content/time markers). The search ends early
// when a page brings nothing or no next page, when the endpoint refuses the token or the rate
// (one message naming the setting to fix), or once timeoutMs have passed for the whole search.
// requests (when given) counts the requests that succeeded and failed. Always 0.
int GetUrlContent_twitter(const std::vector<std::string>& proxyList, int proxyCount, const std::string& query,
                          int pageCount, int timeoutMs, int threadCount, std::string& page,
                          FetchTally* requests = nullptr);

}  // namespace lorvik::collector
