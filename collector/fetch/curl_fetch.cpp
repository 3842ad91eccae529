// Single and batch page fetches through libcurl.
#include <curl/curl.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "fetch/curl_fetch.h"
#include "platform/console.h"
#include "core/process_state.h"
#include "util/gbk_literals.h"
#include "util/string_helpers.h"

namespace lorvik::collector {

namespace {

constexpr const char* kSingleUserAgent =
    "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1; Trident/4.0; Maxthon; .NET CLR 2.0.50727; "
    ".NET CLR 3.0.04506.30; .NET CLR 3.0.4506.2152; .NET CLR 3.5.30729)";
constexpr const char* kBatchUserAgent =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727)";
constexpr std::size_t kMinUsableLength = 6;  // cookie texts and proxies of 5 bytes or less are not used

using EasyHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using MultiHandle = std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)>;
using WriteCallback = std::size_t (*)(char*, std::size_t, std::size_t, void*);

// libcurl's global state is set up once for the process (it is reference-counted and not
// thread-safe to repeat).
void init_http_client() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_ALL); });
}

std::string full_url(const std::string& url) { return url.rfind("https://", 0) == 0 ? url : "http://" + url; }

// Only the first proxy of the configuration is used, and only a plausible one.
const std::string* configured_proxy() {
  const SysConfig& config = processState.cursysconfig;
  if (config.proxyCount <= 0 || config.proxyList.empty()) return nullptr;
  const std::string& proxy = config.proxyList.front();
  return proxy.size() >= kMinUsableLength ? &proxy : nullptr;
}

struct TransferSetup {
  const char* userAgent;
  const std::string* cookie;  // null: none
  long timeoutMs;
  WriteCallback writer;
  void* writerData;
  bool batch;  // batch transfers never reuse a connection
};

// The one place an easy handle is set up.
EasyHandle make_transfer(const std::string& url, const TransferSetup& setup) {
  EasyHandle easy(curl_easy_init(), &curl_easy_cleanup);
  if (!easy) return easy;
  CURL* h = easy.get();
  curl_easy_setopt(h, CURLOPT_URL, full_url(url).c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_HEADER, 1L);
  if (const std::string* proxy = configured_proxy()) curl_easy_setopt(h, CURLOPT_PROXY, proxy->c_str());
  if (setup.cookie) curl_easy_setopt(h, CURLOPT_COOKIE, setup.cookie->c_str());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, setup.writer);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, setup.writerData);
  // The empty text asks for every encoding the client can decode.
  CURLcode rc = curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  if (rc != CURLE_OK) platform::console_printf("Failed to set CURLOPT_ENCODING [%d]\n", static_cast<int>(rc));
  curl_easy_setopt(h, CURLOPT_USERAGENT, setup.userAgent);
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, setup.timeoutMs);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  if (setup.batch) curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  return easy;
}

// Appends a received chunk (up to its first zero byte) to page unless the page would reach
// kPageBufferSize bytes; later, smaller chunks may still fit.
void keep_chunk(const char* data, std::size_t bytes, std::string& page, std::string& scratch) {
  const std::size_t length = strnlen(data, bytes);
  scratch.assign(data, length);
  if (page.size() + length < static_cast<std::size_t>(kPageBufferSize)) page.append(scratch);
}

}  // namespace

void cut_at_html_end(std::string& page) {
  const std::size_t end = ekel_Find(page, "</html>");
  if (end != std::string::npos) page.resize(end);
}

std::size_t save_data(char* data, std::size_t size, std::size_t count, void* userValue) {
  if (auto* buffer = static_cast<PageBuffer*>(userValue))
    keep_chunk(data, size * count, buffer->page, buffer->scratch);
  return size * count;
}

namespace {
long failedRequests = 0;
}  // namespace

long failed_request_count() { return failedRequests; }

int GetUrlContent_libcurl(const std::string& url, std::string& page, const std::string& cookie,
                          long timeoutMs) {
  PageBuffer buffer;
  init_http_client();
  TransferSetup setup{kSingleUserAgent, cookie.size() >= kMinUsableLength ? &cookie : nullptr,
                      timeoutMs,        &save_data,
                      &buffer,          false};
  if (EasyHandle easy = make_transfer(url, setup)) curl_easy_perform(easy.get());

  page = std::move(buffer.page);
  if (page.empty()) ++failedRequests;
  if (page.empty()) log_printf("%s", GBK("\n代理服务器或cookie设置问题，可能导致网页获取失败\n").c_str());
  cut_at_html_end(page);
  return 0;
}

int GetUrlContent_multi_libcurl(const std::vector<std::string>& urls, int count,
                                std::vector<std::string>& pages, long timeoutMs) {
  if (count > kBatchSize) return -1;
  // New slots, not emptied ones: the pages of the previous batch give their memory back.
  pages.clear();
  pages.resize(kBatchSize);
  if (count > static_cast<int>(urls.size())) count = static_cast<int>(urls.size());
  if (count <= 0) return 0;
  init_http_client();
  MultiHandle multi(curl_multi_init(), &curl_multi_cleanup);
  if (!multi) return 0;
  std::vector<PageBuffer> buffers(static_cast<std::size_t>(count));
  std::vector<EasyHandle> transfers;
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    TransferSetup setup{kBatchUserAgent, nullptr, timeoutMs, &save_data, &buffers[index], true};
    EasyHandle easy = make_transfer(urls[index], setup);
    if (easy && curl_multi_add_handle(multi.get(), easy.get()) == CURLM_OK)
      transfers.push_back(std::move(easy));
  }

  int running = 0;
  CURLMcode rc;
  while ((rc = curl_multi_perform(multi.get(), &running)) == CURLM_CALL_MULTI_PERFORM)
    platform::console_printf("%d\n", running);
  while (rc == CURLM_OK && running > 0) {
    if (curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr) != CURLM_OK) break;
    rc = curl_multi_perform(multi.get(), &running);
  }

  for (EasyHandle& easy : transfers) curl_multi_remove_handle(multi.get(), easy.get());
  for (std::size_t i = 0; i < buffers.size(); ++i) {
    if (buffers[i].page.empty()) ++failedRequests;
    pages[i] = std::move(buffers[i].page);
  }
  return 0;
}

}  // namespace lorvik::collector
