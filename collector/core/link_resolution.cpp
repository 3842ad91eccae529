#include "core/link_resolution.h"

#include <algorithm>

namespace lorvik::collector {
namespace {

bool starts_with_nocase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

bool is_http(std::string_view link) {
  return starts_with_nocase(link, "http://") || starts_with_nocase(link, "https://");
}

// "scheme:" of another kind than http(s) (javascript:, mailto:, ftp:).
bool has_other_scheme(std::string_view link) {
  const std::size_t colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  const std::string_view scheme = link.substr(0, colon);
  return std::all_of(scheme.begin(), scheme.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '-' || c == '.';
  });
}

// "www.example.com" or "example.com:8080": labels of letters, digits and '-', a dot between,
// the last label alphabetic (a top-level domain, not a page's file extension) or the whole a
// dotted IPv4 address.
bool looks_like_host(std::string_view host) {
  const std::size_t colon = host.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view port = host.substr(colon + 1);
    if (port.empty() || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
      return false;
    host = host.substr(0, colon);
  }
  if (host.find('.') == std::string_view::npos) return false;
  bool allDigits = true;
  std::string_view last;
  std::size_t start = 0;
  while (start <= host.size()) {
    std::size_t end = host.find('.', start);
    if (end == std::string_view::npos) end = host.size();
    const std::string_view label = host.substr(start, end - start);
    if (label.empty()) return false;
    for (char c : label) {
      const bool digit = c >= '0' && c <= '9';
      const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
      if (!digit && !letter && c != '-') return false;
      if (!digit) allDigits = false;
    }
    last = label;
    start = end + 1;
  }
  if (allDigits) return true;
  // "list.html" is a file beside the page, not a host.
  for (std::string_view extension :
       {"html", "htm", "shtml", "php", "asp", "aspx", "jsp", "cgi", "xml", "txt"})
    if (last.size() == extension.size() &&
        std::equal(last.begin(), last.end(), extension.begin(),
                   [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; }))
      return false;
  return last.size() >= 2 && std::all_of(last.begin(), last.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
         });
}

std::string decode_amp(std::string_view link) {
  std::string out;
  out.reserve(link.size());
  std::size_t start = 0;
  for (std::size_t amp = link.find('&'); amp != std::string_view::npos; amp = link.find('&', amp + 1)) {
    if (link.compare(amp, 5, "&amp;") != 0) continue;
    out.append(link.data() + start, amp + 1 - start);  // up to and with the '&'
    start = amp + 5;
    amp += 4;
  }
  out.append(link.data() + start, link.size() - start);
  return out;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

struct PageParts {
  std::string scheme;  // "http" or "https"
  std::string origin;  // "https://host[:port]"
  std::string folder;  // origin + the path up to its last '/'
};

PageParts page_parts(std::string_view pageAddress) {
  const std::string address = entry_page_address(pageAddress);
  PageParts parts;
  const std::size_t schemeEnd = address.find("://");
  parts.scheme = address.substr(0, schemeEnd);
  for (char& c : parts.scheme)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  const std::size_t hostStart = schemeEnd + 3;
  const std::size_t pathStart = address.find_first_of("/?#", hostStart);
  parts.origin = address.substr(0, pathStart);
  if (pathStart == std::string::npos || address[pathStart] != '/') {
    parts.folder = parts.origin + "/";
  } else {
    const std::size_t queryStart = address.find_first_of("?#", pathStart);
    const std::string path = address.substr(pathStart, queryStart - pathStart);
    parts.folder = parts.origin + path.substr(0, path.rfind('/') + 1);
  }
  return parts;
}

}  // namespace

std::string entry_page_address(std::string_view entryUrl) {
  const std::string_view url = trimmed(entryUrl);
  if (is_http(url)) return std::string(url);
  return "http://" + std::string(url);
}

std::string absolute_link(std::string_view rawLink, std::string_view pageAddress, std::string_view prefix) {
  const std::string link = decode_amp(trimmed(rawLink));
  if (link.empty()) return std::string();
  if (is_http(link)) return link;
  const PageParts page = page_parts(pageAddress);
  if (link.rfind("//", 0) == 0) return page.scheme + ":" + link;
  if (link[0] == '/') return page.origin + link;
  if (has_other_scheme(link) && !looks_like_host(link.substr(0, link.find_first_of("/?#"))))
    return std::string();
  if (looks_like_host(link.substr(0, link.find_first_of("/?#")))) return page.scheme + "://" + link;
  if (!prefix.empty()) {
    const std::string completed = std::string(trimmed(prefix)) + link;
    if (is_http(completed)) return completed;
    return absolute_link(completed, pageAddress);
  }
  if (link[0] == '?') {
    const std::string address = entry_page_address(pageAddress);
    return address.substr(0, address.find_first_of("?#")) + link;
  }
  if (link[0] == '#') return entry_page_address(pageAddress);
  return page.folder + link;
}

}  // namespace lorvik::collector
