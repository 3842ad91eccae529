// Page fetching over HTTP. URLs are handed over without the scheme ("http://" is put in front).
#pragma once

#include <string>

// Plain-socket HTTP/1.1 GET with a cookie header; the response (headers included) is appended
// to page. -1 on name look-up or connect failure, else 0.
int GetUrlContentCookie(const std::string& url, std::string& page, const std::string& cookie);
