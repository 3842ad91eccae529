/*
 * Turns the text of a cookies.txt export into cookie records, and those records into one Cookie
 * header value for a site. ReadCookieExport cuts the text into lines and gives each to read_line,
 * which fills a record or returns the reason it cannot. The checks made there keep ';' and control
 * characters out of names and values, so CookieHeaderFor can join them without any escaping. Only
 * domain and expiry decide what enters the header; path and the flags are parsed but not
 * consulted.
 */
#include "cookie_export.h"

#include <charconv>
#include <string>

namespace lorvik::cookieget {

namespace {

constexpr std::string_view kHttpOnlyPrefix = "#HttpOnly_";

// Mixed case such as "True" is refused, which makes the whole line malformed; flag is then left
// untouched.
bool read_flag(std::string_view text, bool& flag) {
  if (text == "TRUE" || text == "true")
    flag = true;
  else if (text == "FALSE" || text == "false")
    flag = false;
  else
    return false;
  return true;
}

// Bytes that would break the Cookie header (or the request around it).
bool header_safe(std::string_view text) {
  // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and fail
  // the c < 0x20 test.
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7f || c == ';') return false;
  return true;
}

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The reason a cookie line is not one, or "".
std::string read_line(std::string_view line, ExportedCookie& cookie) {
  if (line.substr(0, kHttpOnlyPrefix.size()) == kHttpOnlyPrefix) {
    cookie.httpOnly = true;
    line.remove_prefix(kHttpOnlyPrefix.size());
  }
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  // Empty fields are kept, so six tabs give seven fields even when the value after the last tab is
  // empty.
  while (true) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(
        line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  // Some exporters leave the tab of an empty value out.
  if (fields.size() == 6) fields.push_back(std::string_view());
  if (fields.size() != 7) return "expected 7 tab-separated fields, found " + std::to_string(fields.size());

  cookie.domain = std::string(fields[0]);
  if (cookie.domain.empty() || cookie.domain.find_first_of(" /") != std::string::npos ||
      !header_safe(cookie.domain))
    return "bad domain field";
  if (!read_flag(fields[1], cookie.includeSubdomains)) return "bad include-subdomains field";
  cookie.path = std::string(fields[2]);
  if (cookie.path.empty() || cookie.path[0] != '/') return "bad path field";
  if (!read_flag(fields[3], cookie.secure)) return "bad secure field";
  std::string_view expires = fields[4];
  // from_chars stops at the first non-digit, so the end check is what refuses "17x"; a number too
  // large for 64 bits is reported through ec.
  auto [end, ec] = std::from_chars(expires.data(), expires.data() + expires.size(), cookie.expires);
  if (expires.empty() || ec != std::errc() || end != expires.data() + expires.size())
    return "bad expiry field";
  cookie.name = std::string(fields[5]);
  cookie.value = std::string(fields[6]);
  if (cookie.name.empty() || cookie.name.find_first_of(" =") != std::string::npos ||
      !header_safe(cookie.name))
    return "bad cookie name";
  if (!header_safe(cookie.value)) return "cookie value holds a control character or ';'";
  return std::string();
}

}  // namespace

bool ReadCookieExport(std::string_view text, std::vector<ExportedCookie>& cookies, std::string& problem,
                      int* skippedLines) {
  int skipped = 0;
  // A byte order mark left in place would hide a leading '#' and turn the first comment into a
  // malformed line.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::size_t lineNumber = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines and comments are skipped, so the number in problem matches what
    // an editor shows.
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (line[0] == '#' && line.substr(0, kHttpOnlyPrefix.size()) != kHttpOnlyPrefix) continue;

    ExportedCookie cookie;
    std::string reason = read_line(line, cookie);
    if (!reason.empty()) {
      if (skipped++ == 0) problem = "line " + std::to_string(lineNumber) + ": " + reason;
      continue;
    }
    cookies.push_back(std::move(cookie));
  }
  if (skippedLines) *skippedLines = skipped;
  return skipped == 0;
}

std::string CookieHeaderFor(const std::vector<ExportedCookie>& cookies, std::string_view siteDomain,
                            std::int64_t now) {
  const std::string site = lower(siteDomain);
  std::string header;
  for (const ExportedCookie& cookie : cookies) {
    std::string domain = lower(cookie.domain);
    if (!domain.empty() && domain[0] == '.') domain.erase(0, 1);
    const bool matches =
        domain == site ||
        (domain.size() > site.size() && domain.compare(domain.size() - site.size(), site.size(), site) == 0 &&
         domain[domain.size() - site.size() - 1] == '.');
    if (!matches) continue;
    if (cookie.expires != 0 && cookie.expires <= now) continue;  // 0: a session cookie
    if (!header.empty()) header += "; ";
    header += cookie.name + "=" + cookie.value;
  }
  return header;
}

}  // namespace lorvik::cookieget
