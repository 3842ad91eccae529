// Page fetching over HTTP through libcurl, one page or a batch at once. URLs are handed over without the
// scheme: "http://" is put in front, except for a URL that already starts with "https://", which is fetched
// as written. Pages keep their response headers, are GBK or (before conversion) UTF-8 text, and hold fewer
// than kPageBufferSize bytes (8 MiB): a received chunk that would make a page reach the budget is dropped
// (later, smaller chunks may still fit). Each thread keeps the connections of its single fetches
// open between calls and reuses them for later requests to the same host; a batch transfer always
// has a connection of its own. Every request is set up afresh, so nothing of one request (cookie,
// proxy, user agent, time-out) reaches another.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/fetch_tally.h"

namespace lorvik::collector {

// A fetched page of this many bytes or fewer counts as a failed fetch.
constexpr std::size_t kFailedPageSize = 100;

// Cuts a page at its first "</html>" (any letter case; the tag itself goes too).
void cut_at_html_end(std::string& page);

// Default time-outs of the fetch paths; tests pass shorter ones.
constexpr long kSingleFetchTimeoutMs = 500 * 1000;
constexpr long kBatchFetchTimeoutMs = 300 * 1000;
constexpr int kSocketReceiveTimeoutMs = 1000;

// What became of one request: its failure (None when it succeeded), the HTTP status of the
// answer (0 when there was none) and the HTTP client's own words for a transfer error.
struct FetchOutcome {
  FetchFailure failure = FetchFailure::None;
  long httpStatus = 0;
  std::string detail;
};

// The outcome of a finished transfer: curlCode is the HTTP client's result code, pageSize the
// bytes received. A transfer error, an HTTP status of 400 or more, or a page shorter than
// kFailedPageSize is a failure.
FetchOutcome classify_transfer(int curlCode, long httpStatus, std::size_t pageSize);
// The cause of a failed request in words (GBK), for the run log.
std::string describe_failure(const FetchOutcome& outcome);

// The time-out of a fetch: timeoutMs, shortened to the configuration's fetchtimeout (seconds)
// when that is set and shorter.
long fetch_timeout_ms(long timeoutMs);

// One page through libcurl into page (the caller's buffer is replaced), cut at the first
// "</html>" (any case). The cookie is sent only when longer than 5 bytes; the first proxy of
// the configuration only when longer than 5 bytes. Transfer errors leave the page empty or
// partial; a failed request is logged with its cause, and outcome (when given) receives it.
// Always 0.
int GetUrlContent_libcurl(const std::string& url, std::string& page, const std::string& cookie,
                          long timeoutMs = kSingleFetchTimeoutMs, FetchOutcome* outcome = nullptr);

// Transfers of the two libcurl paths in this process that brought no byte (refused, timed out,
// broken off); the results store records it per run.
long failed_request_count();

// Fetches urls[0..count-1] at once on the calling thread; page i lands in pages[i] (empty when
// its transfer failed), pages holding 15 entries afterwards. Every failed transfer is logged
// with its cause. -1 when count > 15 (nothing is fetched, pages untouched), else 0.
int GetUrlContent_multi_libcurl(const std::vector<std::string>& urls, int count,
                                std::vector<std::string>& pages, long timeoutMs = kBatchFetchTimeoutMs);

// A page being received and the scratch copy of its last chunk.
struct PageBuffer {
  std::string page;
  std::string scratch;
};

// Write callback of the HTTP client: the transfer's user value is the PageBuffer it fills. A
// chunk counts up to its first zero byte and is kept only while the page stays below 200000
// bytes. Consumes everything it is given.
std::size_t save_data(char* data, std::size_t size, std::size_t count, void* userValue);

}  // namespace lorvik::collector
