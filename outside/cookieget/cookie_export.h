// Reading the Netscape "cookies.txt" exports that browsers (and their export add-ons) write:
// one cookie a line, seven tab-separated fields
//   domain  include-subdomains  path  secure  expires  name  value
// "#" starts a comment, except the "#HttpOnly_" prefix of a domain.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lorvik::cookieget {

struct ExportedCookie {
  std::string domain;  // as written, maybe with a leading "."
  bool includeSubdomains = false;
  std::string path;
  bool secure = false;
  bool httpOnly = false;
  std::int64_t expires = 0;  // seconds since 1970; 0 = session cookie
  std::string name;
  std::string value;
};

// Appends the cookies of an export to cookies. A malformed line is skipped and the rest of the
// export still read (one odd line for some other site must not cost the account): false when a
// line was skipped, problem then names the first such line and what is wrong with it (never a
// cookie value) and skippedLines, when given, counts them.
bool ReadCookieExport(std::string_view text, std::vector<ExportedCookie>& cookies, std::string& problem,
                      int* skippedLines = nullptr);

// The Cookie header value ("name=value; name=value") of the unexpired cookies whose domain is
// siteDomain or one of its sub-domains, in export order.
std::string CookieHeaderFor(const std::vector<ExportedCookie>& cookies, std::string_view siteDomain,
                            std::int64_t now);

}  // namespace lorvik::cookieget
