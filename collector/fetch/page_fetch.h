// Page fetching over HTTP. URLs are handed over without the scheme: "http://" is put in front,
// except for a URL that already starts with "https://", which is fetched as written.
// Pages keep their response headers, are GBK or (before conversion) UTF-8 text, and hold fewer
// than kPageBufferSize bytes (8 MiB): a received chunk that would make a page reach the budget
// is dropped (later, smaller chunks may still fit).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A fetched page of this many bytes or fewer counts as a failed fetch.
constexpr std::size_t kFailedPageSize = 100;

// Cuts a page at its first "</html>" (any letter case; the tag itself goes too).
void cut_at_html_end(std::string& page);

// Default time-outs of the fetch paths; tests pass shorter ones.
constexpr long kSingleFetchTimeoutMs = 500 * 1000;
constexpr long kBatchFetchTimeoutMs = 300 * 1000;
constexpr int kSocketReceiveTimeoutMs = 1000;

// One page through libcurl into page (the caller's buffer is replaced), cut at the first
// "</html>" (any case). The cookie is sent only when longer than 5 bytes; the first proxy of
// the configuration only when longer than 5 bytes. Transfer errors leave the page empty or
// partial. Always 0.
int GetUrlContent_libcurl(const std::string& url, std::string& page, const std::string& cookie,
                          long timeoutMs = kSingleFetchTimeoutMs);

// Fetches urls[0..count-1] at once on the calling thread; page i lands in g.Multi_UrlWebBuf[i]
// (empty when its transfer failed). -1 when count > 15 (nothing is fetched), else 0.
int GetUrlContent_multi_libcurl(const std::vector<std::string>& urls, int count,
                                long timeoutMs = kBatchFetchTimeoutMs);

// Plain-socket HTTP/1.1 GET with a cookie header; the response (headers included) is appended
// to page, at most 194 receives of up to 512 bytes, each waiting at most receiveTimeoutMs.
// The host part may carry ":port" (default 80). -1 on name look-up or connect failure, else 0.
int GetUrlContentCookie(const std::string& url, std::string& page, const std::string& cookie,
                        int receiveTimeoutMs = kSocketReceiveTimeoutMs);

// Microblog search through the outside search component: pageCount pages of results turned into
// a synthetic result page ("<pagerulecycletag>" items with author/url/content/time markers).
// timeoutMs bounds every request. Always 0.
int GetUrlContent_twitter(const std::vector<std::string>& proxyList, int proxyCount, const std::string& query,
                          int pageCount, int timeoutMs, int threadCount, std::string& page);

// Write callbacks of the HTTP client. save_data fills g.UrlWebBuf (through g.tempWebBuf);
// multi_save_data fills buffer pair i of g.Multi_ buffers, i being the transfer's user value.
// Both consume everything they are given.
std::size_t save_data(char* data, std::size_t size, std::size_t count, void* userValue);
std::size_t multi_save_data(char* data, std::size_t size, std::size_t count, void* userValue);
