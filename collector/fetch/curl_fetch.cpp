// Single and batch page fetches through libcurl.
#include <curl/curl.h>
#include <fcntl.h>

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
};

// Connections now outlive a fetch: a program the collector starts must not inherit them.
int close_on_exec(void*, curl_socket_t socket, curlsocktype) {
  const int flags = ::fcntl(socket, F_GETFD);
  if (flags >= 0) ::fcntl(socket, F_SETFD, flags | FD_CLOEXEC);
  return CURL_SOCKOPT_OK;
}

EasyHandle new_easy_handle() { return EasyHandle(curl_easy_init(), &curl_easy_cleanup); }

// Sets up a transfer (a batch adds only its connection rule). The handle may have served earlier
// requests: resetting it first brings every option back to its default, so no cookie, proxy,
// user agent or time-out of one request reaches the next; only its open connections and name
// look-ups are kept.
void configure_transfer(CURL* h, const std::string& url, const TransferSetup& setup) {
  curl_easy_reset(h);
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
  curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &close_on_exec);
}

// The HTTP client objects of one thread, kept for the life of the thread so that connections
// to a host stay open between requests: a new TCP connection per page cost more CPU than the
// rest of the fetch. The single fetch keeps its connections in its easy handle; the batch
// fetch reuses its multi and easy handles, but each of its transfers still has a connection of
// its own. The client itself drops a connection that failed, timed out or was closed by the
// peer, and opens a new one.
struct HttpSession {
  EasyHandle single{nullptr, &curl_easy_cleanup};
  MultiHandle multi{nullptr, &curl_multi_cleanup};
  std::vector<EasyHandle> batch;  // up to kBatchSize, each at most once in a batch

  CURL* single_handle() {
    if (!single) single = new_easy_handle();
    return single.get();
  }
  CURLM* multi_handle() {
    if (!multi) multi.reset(curl_multi_init());
    return multi.get();
  }
  CURL* batch_handle(std::size_t slot) {
    while (batch.size() <= slot) batch.push_back(new_easy_handle());
    if (!batch[slot]) batch[slot] = new_easy_handle();
    return batch[slot].get();
  }
};

HttpSession& http_session() {
  thread_local HttpSession session;
  return session;
}

// Appends a received chunk (up to its first zero byte) to page unless the page would reach
// kPageBufferSize bytes; later, smaller chunks may still fit.
void keep_chunk(const char* data, std::size_t bytes, std::string& page, std::string& scratch) {
  const std::size_t length = strnlen(data, bytes);
  scratch.assign(data, length);
  if (page.size() + length < static_cast<std::size_t>(kPageBufferSize)) page.append(scratch);
}

// Logs a failed request with its cause.
void log_failure(const std::string& url, const FetchOutcome& outcome) {
  log_printf(GBK("\n\t\t网页获取失败：%s\n\t\t原因：%s\n").c_str(), url.c_str(),
             describe_failure(outcome).c_str());
}

FetchFailure failure_of(CURLcode code) {
  switch (code) {
    case CURLE_OK:
      return FetchFailure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return FetchFailure::HostNotFound;
    case CURLE_COULDNT_CONNECT:
      return FetchFailure::Refused;
    case CURLE_OPERATION_TIMEDOUT:
      return FetchFailure::TimedOut;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      return FetchFailure::Tls;
    default:
      return FetchFailure::Other;
  }
}

}  // namespace

FetchOutcome classify_transfer(int curlCode, long httpStatus, std::size_t pageSize) {
  FetchOutcome outcome;
  outcome.httpStatus = httpStatus;
  const auto code = static_cast<CURLcode>(curlCode);
  outcome.failure = failure_of(code);
  if (code != CURLE_OK) {
    outcome.detail = curl_easy_strerror(code);
  } else if (httpStatus >= 400) {
    outcome.failure = FetchFailure::HttpStatus;
  } else if (pageSize < kFailedPageSize) {
    outcome.failure = FetchFailure::Empty;
  }
  return outcome;
}

std::string describe_failure(const FetchOutcome& outcome) {
  std::string text;
  switch (outcome.failure) {
    case FetchFailure::None:
      return GBK("成功");
    case FetchFailure::HostNotFound:
      text = GBK("无法解析主机名（主机不存在、没有网络或DNS不可用）");
      break;
    case FetchFailure::Refused:
      text = GBK("连接被拒绝或无法连接");
      break;
    case FetchFailure::TimedOut:
      text = GBK("超时，没有在规定时间内得到完整回答");
      break;
    case FetchFailure::Tls:
      text = GBK("TLS握手或证书错误");
      break;
    case FetchFailure::HttpStatus:
    case FetchFailure::Refusal:
      text = GBK("网站返回HTTP状态") + std::to_string(outcome.httpStatus);
      break;
    case FetchFailure::Empty:
      text = GBK("回答为空或过短");
      break;
    case FetchFailure::Other:
      text = GBK("传输错误");
      break;
  }
  if (!outcome.detail.empty()) text += " (" + outcome.detail + ")";
  return text;
}

long fetch_timeout_ms(long timeoutMs) {
  const long configured = static_cast<long>(processState.cursysconfig.fetchtimeout) * 1000;
  return configured > 0 && configured < timeoutMs ? configured : timeoutMs;
}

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
                          long timeoutMs, FetchOutcome* outcome) {
  PageBuffer buffer;
  init_http_client();
  TransferSetup setup{kSingleUserAgent, cookie.size() >= kMinUsableLength ? &cookie : nullptr,
                      fetch_timeout_ms(timeoutMs), &save_data, &buffer};
  CURLcode rc = CURLE_FAILED_INIT;
  long status = 0;
  if (CURL* easy = http_session().single_handle()) {
    configure_transfer(easy, url, setup);
    rc = curl_easy_perform(easy);
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    // The handle outlives this call: it must not point at this call's buffer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
  }

  page = std::move(buffer.page);
  if (page.empty()) ++failedRequests;
  const FetchOutcome result = classify_transfer(rc, status, page.size());
  if (result.failure != FetchFailure::None) log_failure(url, result);
  if (page.empty()) log_printf("%s", GBK("\n代理服务器或cookie设置问题，可能导致网页获取失败\n").c_str());
  if (outcome) *outcome = result;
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
  HttpSession& session = http_session();
  CURLM* multi = session.multi_handle();
  if (!multi) return 0;
  std::vector<PageBuffer> buffers(static_cast<std::size_t>(count));
  std::vector<CURL*> transfers;
  std::vector<std::size_t> transferIndex;  // the url index of each transfer
  for (int i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    TransferSetup setup{kBatchUserAgent, nullptr, fetch_timeout_ms(timeoutMs), &save_data, &buffers[index]};
    CURL* easy = session.batch_handle(index);
    if (!easy) continue;
    configure_transfer(easy, urls[index], setup);
    // A batch transfer opens a connection of its own and closes it when done, as batches always
    // have; only the handles are kept.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    if (curl_multi_add_handle(multi, easy) == CURLM_OK) {
      transfers.push_back(easy);
      transferIndex.push_back(index);
    }
  }

  int running = 0;
  CURLMcode rc;
  while ((rc = curl_multi_perform(multi, &running)) == CURLM_CALL_MULTI_PERFORM)
    platform::console_printf("%d\n", running);
  while (rc == CURLM_OK && running > 0) {
    if (curl_multi_poll(multi, nullptr, 0, 1000, nullptr) != CURLM_OK) break;
    rc = curl_multi_perform(multi, &running);
  }

  // The result code of every finished transfer; one still running when the loop ended failed.
  std::vector<CURLcode> results(transfers.size(), CURLE_OPERATION_TIMEDOUT);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    for (std::size_t t = 0; t < transfers.size(); ++t)
      if (transfers[t] == message->easy_handle) results[t] = message->data.result;
  }
  for (std::size_t t = 0; t < transfers.size(); ++t) {
    long status = 0;
    curl_easy_getinfo(transfers[t], CURLINFO_RESPONSE_CODE, &status);
    const std::size_t index = transferIndex[t];
    const FetchOutcome result = classify_transfer(results[t], status, buffers[index].page.size());
    if (result.failure != FetchFailure::None) log_failure(urls[index], result);
  }

  // Removing a transfer that is still running (the loop above ended early) closes its
  // connection; finished ones have closed theirs already.
  for (CURL* easy : transfers) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
  }
  for (std::size_t i = 0; i < buffers.size(); ++i) {
    if (buffers[i].page.empty()) ++failedRequests;
    pages[i] = std::move(buffers[i].page);
  }
  return 0;
}

}  // namespace lorvik::collector
