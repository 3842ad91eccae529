// The host part of a result link, as the report's source column shows it.
#pragma once

#include <string>
#include <string_view>

namespace lorvik::collector {

// Host part of a URL: every "http://" removed, cut at the first "/"; a host containing ".blog."
// is reduced to the part from "blog." on. At most 999 bytes.
std::string GetUrlDomain(std::string_view url);

}  // namespace lorvik::collector
