/*
 * Turns a microblog search into one GBK text that can be cut like a fetched result page. The
 * search loop asks MTwitterSearch for a page of posts, has append_twitter_items render them, and
 * carries the returned page token into the next request, so the pages can only be asked for in
 * order. One deadline and one text size limit are shared by all pages.
 */
#include "fetch/twitter_page.h"

#include "util/markup_escape.h"

#include <chrono>
#include <string>
#include <vector>

#include "core/process_state.h"
#include "fetch/curl_fetch.h"
#include "fetch/text_encodings.h"
#include "platform/console.h"
#include "util/gbk_literals.h"

namespace lorvik::collector {

namespace {

using SteadyClock = std::chrono::steady_clock;

void print_messages(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) platform::console_write(utf8togb2312(message) + "\n");
}

// The outcome of the component's last page request.
FetchFailure request_outcome(const MTwitterSearch& search) {
  // Refusal is tested first, so a request marked both refused and failed counts as a refusal.
  if (search.refused) return FetchFailure::Refusal;
  return search.requestFailed ? FetchFailure::Other : FetchFailure::None;
}

}  // namespace

void append_twitter_items(std::string& text, const std::vector<TwitterItem>& items) {
  for (const TwitterItem& item : items) {
    // Tested before an item is added, so the text may pass the limit by one item but never ends
    // inside one.
    if (text.size() > kTwitterPageLimit) return;
    // Post texts are escaped: the page's markers and tags all start with "<", and the later stages
    // read field texts as HTML text, as on any result page.
    text += "<authorbegin>" + utf8togb2312(html_escaped(item.AuthorName)) + "<authorend>";
    text += "<urlbegin>" + utf8togb2312(html_escaped(item.Url)) + "<urlend>";
    text += "<contentbegin>" + utf8togb2312(html_escaped(item.Content)) + "<contentend>";
    text += "<timebegin>" + item.CTimeText() + "<timeend>";
    // Closes this item and opens the next: after the marker the search starts with, n items leave
    // n+1 markers.
    text += kTwitterPageStart;
  }
}

int GetUrlContent_twitter(const std::vector<std::string>& proxyList, int proxyCount, const std::string& query,
                          int pageCount, int timeoutMs, int threadCount, std::string& page,
                          FetchTally* requests) {
  std::vector<std::string> proxies;
  for (int i = 0; i < proxyCount && i < static_cast<int>(proxyList.size()); ++i)
    proxies.push_back(proxyList[static_cast<std::size_t>(i)]);
  MTwitterSearch search(processState.cursysconfig.twittersearchurl,
                        processState.cursysconfig.twitterbearertoken);

  const SteadyClock::time_point deadline = SteadyClock::now() + std::chrono::milliseconds(timeoutMs);
  std::string text = kTwitterPageStart;
  std::string pageToken;
  for (int i = 0; i < pageCount; ++i) {
    // With 30000 ms in all, a first page that takes 12000 leaves 18000 for the second.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - SteadyClock::now()).count();
    if (left <= 0) {
      platform::console_printf(GBK("微博搜索用完了本次搜索的时间（%d秒），后面的页不再请求\n").c_str(),
                               timeoutMs / 1000);
      break;
    }
    // Every page asks from where the previous one ended, so no request repeats another.
    const std::vector<TwitterItem> items =
        search.GetPage(proxies, query, {std::string()}, static_cast<int>(left), threadCount, pageToken);
    if (requests && search.requestSent) requests->add(request_outcome(search));
    append_twitter_items(text, items);
    print_messages(search.alert);
    print_messages(search.wrong);
    // The first request goes out with an empty token, so going on with one would ask for the first
    // page again.
    if (search.refused || items.empty() || search.nextPageToken.empty()) break;
    if (text.size() > kTwitterPageLimit) break;
    pageToken = search.nextPageToken;
  }
  page = text;
  return 0;
}

}  // namespace lorvik::collector
