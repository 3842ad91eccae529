// The request of one page to the recent-search endpoint.
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "twitter_answer.h"

namespace lorvik::twitter {

namespace {

constexpr std::size_t kMinProxyLength = 6;
constexpr std::size_t kMaxAnswerBytes = 8 * 1024 * 1024;
constexpr const char* kFields =
    "max_results=100&tweet.fields=created_at,author_id&expansions=author_id&user.fields=name,username";

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

struct HeaderList {
  curl_slist* head = nullptr;
  ~HeaderList() { curl_slist_free_all(head); }
};

std::size_t keep_answer(char* data, std::size_t size, std::size_t count, void* userValue) {
  auto* answer = static_cast<std::string*>(userValue);
  const std::size_t bytes = size * count;
  if (answer->size() + bytes > kMaxAnswerBytes) return 0;  // ends the transfer with an error
  answer->append(data, bytes);
  return bytes;
}

std::string escaped(CURL* h, const std::string& text) {
  std::unique_ptr<char, decltype(&curl_free)> e(
      curl_easy_escape(h, text.c_str(), static_cast<int>(text.size())), &curl_free);
  return e ? std::string(e.get()) : std::string();
}

}  // namespace

MTwitterSearch::MTwitterSearch(std::string url, std::string token)
    : searchUrl(std::move(url)), bearerToken(std::move(token)) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

std::vector<TwitterItem> MTwitterSearch::GetPage(const std::vector<std::string>& proxies,
                                                 const std::string& query,
                                                 const std::vector<std::string>& sinceId, int timeoutMs,
                                                 int /*threadCount*/, const std::string& pageToken) {
  alert.clear();
  wrong.clear();
  nextPageToken.clear();
  refused = false;
  requestSent = false;
  requestFailed = false;
  std::vector<TwitterItem> items;
  if (searchUrl.empty() || bearerToken.empty()) {
    if (!notConfiguredReported)
      alert.push_back("微博搜索未配置：请在 serverconfig.xml 中填写 twittersearchurl 和 twitterbearertoken");
    notConfiguredReported = true;
    return items;
  }

  EasyHandle easy(curl_easy_init(), &curl_easy_cleanup);
  if (!easy) {
    wrong.push_back("微博搜索无法建立请求");
    return items;
  }
  CURL* h = easy.get();
  std::string url = searchUrl + (searchUrl.find('?') == std::string::npos ? "?" : "&") +
                    "query=" + escaped(h, query) + "&" + kFields;
  if (!sinceId.empty() && !sinceId.front().empty()) url += "&since_id=" + escaped(h, sinceId.front());
  if (!pageToken.empty()) url += "&pagination_token=" + escaped(h, pageToken);

  HeaderList headers;
  const std::string authorization = "Authorization: Bearer " + bearerToken;
  headers.head = curl_slist_append(headers.head, authorization.c_str());
  std::string answer;
  curl_easy_setopt(h, CURLOPT_URL, url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.head);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &keep_answer);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &answer);
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  for (const std::string& proxy : proxies) {
    if (proxy.size() >= kMinProxyLength) {
      curl_easy_setopt(h, CURLOPT_PROXY, proxy.c_str());
      break;
    }
  }

  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS,
                   static_cast<long>(timeoutMs > 0 ? timeoutMs : 1));  // 0 would mean none
  requestSent = true;
  requestFailed = true;
  const CURLcode rc = curl_easy_perform(h);
  if (rc != CURLE_OK) {
    wrong.push_back(std::string("微博搜索请求失败：") + curl_easy_strerror(rc));
    return items;
  }
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  if (status != 200) {
    const std::string reason = RecentSearchRefusal(answer);
    std::string message = RefusalMessage(status, reason);
    refused = !message.empty();
    if (!refused) {
      message = "微博搜索返回 HTTP " + std::to_string(status);
      if (!reason.empty()) message += "（" + reason + "）";
    }
    wrong.push_back(message);
    return items;
  }
  requestFailed = !ParseRecentSearchAnswer(answer, items, wrong, &nextPageToken);
  return items;
}

}  // namespace lorvik::twitter
