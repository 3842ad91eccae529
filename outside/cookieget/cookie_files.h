// The three cookie files of the collector, rebuilt from the browser exports of every account:
// <folder>/cookies/<site>/*.txt → <folder>/cookie_<site>.xml, one "RECORD" per export. A site
// without a usable export keeps its cookie file as it is.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lorvik::cookieget {

struct CookieSite {
  const char* exportFolder;  // under cookies/
  const char* fileName;      // the collector's cookie file
  const char* domain;        // whose cookies the microblog search requests carry
};

inline constexpr std::array<CookieSite, 3> kCookieSites{{
    {"sina", "cookie_sina.xml", "weibo.com"},
    {"sohu", "cookie_sohu.xml", "sohu.com"},
    {"qq", "cookie_QQ.xml", "qq.com"},
}};

// GBK XML: root "RECORDS", one "RECORD" per header whose first child holds the header value.
std::string CookieRecordsXml(const std::vector<std::string>& headers);

// Writes content through a temporary file in the same folder renamed over path; the file is
// readable and writable by its owner only. false (with problem) when it cannot be written.
bool WriteOwnerOnly(const std::string& path, const std::string& content, std::string& problem);

// One round over the three sites. Messages (file names and counts, never cookie values) are
// appended to messages. false when a cookie file could not be written.
bool RefreshCookieFiles(const std::string& folder, std::int64_t now, std::vector<std::string>& messages);

}  // namespace lorvik::cookieget
