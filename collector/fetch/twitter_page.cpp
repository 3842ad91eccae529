#include "fetch/twitter_page.h"

#include <string>
#include <vector>

#include "fetch/curl_fetch.h"
#include "fetch/text_encodings.h"
#include "platform/console.h"
#include "core/process_state.h"

namespace lorvik::collector {

namespace {

void print_messages(const std::vector<std::string>& messages) {
  for (const std::string& message : messages) platform::console_write(utf8togb2312(message) + "\n");
}

}  // namespace

void append_twitter_items(std::string& text, const std::vector<TwitterItem>& items) {
  for (const TwitterItem& item : items) {
    if (text.size() > kTwitterPageLimit) return;
    text += "<authorbegin>" + utf8togb2312(item.AuthorName) + "<authorend>";
    text += "<urlbegin>" + utf8togb2312(item.Url) + "<urlend>";
    text += "<contentbegin>" + utf8togb2312(item.Content) + "<contentend>";
    text += "<timebegin>" + item.CTimeText() + "<timeend>";
    text += kTwitterPageStart;
  }
}

int GetUrlContent_twitter(const std::vector<std::string>& proxyList, int proxyCount, const std::string& query,
                          int pageCount, int timeoutMs, int threadCount, std::string& page) {
  std::vector<std::string> proxies;
  for (int i = 0; i < proxyCount && i < static_cast<int>(proxyList.size()); ++i)
    proxies.push_back(proxyList[static_cast<std::size_t>(i)]);
  MTwitterSearch search(processState.cursysconfig.twittersearchurl,
                        processState.cursysconfig.twitterbearertoken);

  std::string text = kTwitterPageStart;
  std::string sinceId;
  for (int i = 0; i < pageCount; ++i) {
    const std::vector<TwitterItem> items = search.GetPage(proxies, query, {sinceId}, timeoutMs, threadCount);
    append_twitter_items(text, items);
    if (!items.empty()) sinceId = std::to_string(items.back().TID);
    print_messages(search.alert);
    print_messages(search.wrong);
    if (text.size() > kTwitterPageLimit) break;
  }
  page = text;
  return 0;
}

}  // namespace lorvik::collector
