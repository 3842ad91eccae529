#include "util/url_host.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kMaxDomainLength = 999;

}  // namespace

std::string GetUrlDomain(std::string_view url) {
  std::string host(url);
  for (std::size_t at = host.find("http://"); at != std::string::npos; at = host.find("http://"))
    host.erase(at, 7);
  std::size_t slash = host.find('/');
  if (slash != std::string::npos) host.resize(slash);
  std::size_t blog = host.find(".blog.");
  if (blog != std::string::npos) host.erase(0, blog + 1);
  if (host.size() > kMaxDomainLength) host.resize(kMaxDomainLength);
  return host;
}

}  // namespace lorvik::collector
