// Outcomes of the requests a run sends: why a request failed, and per engine how many requests
// succeeded and failed. The collect stage counts them; the run prints a line per engine at the
// end of each group and, when no request of the whole run succeeded, names the likely cause.
#pragma once

#include <array>
#include <cstddef>

namespace lorvik::collector {

enum class FetchFailure {
  None,          // the request succeeded
  HostNotFound,  // the host (or proxy) name could not be resolved
  Refused,       // no connection: refused or unreachable
  TimedOut,      // no complete answer within the time-out
  Tls,           // TLS handshake or certificate
  HttpStatus,    // an answer with an HTTP error status (400 and above)
  Refusal,       // the microblog search refused the token or the rate (401, 403, 429)
  Empty,         // an answer without content
  Other,         // any other transfer error
};
constexpr std::size_t kFetchFailureKinds = static_cast<std::size_t>(FetchFailure::Other) + 1;

struct FetchTally {
  int succeeded = 0;
  int failed = 0;
  std::array<int, kFetchFailureKinds> byCause{};

  void add(FetchFailure outcome);
  void add(const FetchTally& other);
  int requests() const { return succeeded + failed; }
  // The most frequent cause of failure (the first of equals in the order above), or None.
  FetchFailure main_cause() const;
};

}  // namespace lorvik::collector
