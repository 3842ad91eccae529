// Page fetching over a plain socket, for engines that need a raw cookie header.
#pragma once

#include <string>

#include "fetch/curl_fetch.h"

namespace lorvik::collector {

// Plain-socket HTTP/1.1 GET with a cookie header; the response (headers included) is appended
// to page, at most 194 receives of up to 512 bytes, each waiting at most receiveTimeoutMs.
// The host part may carry ":port" (default 80). -1 on name look-up or connect failure, else 0.
int GetUrlContentCookie(const std::string& url, std::string& page, const std::string& cookie,
                        int receiveTimeoutMs = kSocketReceiveTimeoutMs);

}  // namespace lorvik::collector
