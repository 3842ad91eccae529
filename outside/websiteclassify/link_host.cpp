#include "link_host.h"

#include <cctype>

namespace lorvik::websiteclassify {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Length of a leading "scheme:" (letters, digits, '+', '-', '.' after a first letter), or 0.
std::size_t scheme_length(std::string_view link) {
  if (link.empty() || !std::isalpha(static_cast<unsigned char>(link[0]))) return 0;
  for (std::size_t i = 1; i < link.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(link[i]);
    if (c == ':') return i + 1;
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return 0;
  }
  return 0;
}

}  // namespace

std::string link_host(std::string_view link) {
  while (!link.empty() && is_space(link.front())) link.remove_prefix(1);
  while (!link.empty() && is_space(link.back())) link.remove_suffix(1);

  // "http://host", "//host" and bare "host/path" all lead to the same authority. A "host:port"
  // without slashes is not a scheme: only a scheme followed by "//" is taken off.
  const std::size_t scheme = scheme_length(link);
  if (scheme > 0 && link.substr(scheme, 2) == "//")
    link.remove_prefix(scheme + 2);
  else if (link.substr(0, 2) == "//")
    link.remove_prefix(2);

  std::string_view authority = link.substr(0, link.find_first_of("/?#\\"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);

  std::string_view host;
  if (!authority.empty() && authority.front() == '[') {
    const std::size_t close = authority.find(']');
    host = authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1);
  } else {
    host = authority.substr(0, authority.find(':'));
  }
  while (!host.empty() && host.back() == '.') host.remove_suffix(1);

  std::string lowered(host);
  for (char& c : lowered)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lowered;
}

}  // namespace lorvik::websiteclassify
