// Host part of a link as the collector sees it: with or without scheme, user, port, path, query.
#pragma once

#include <string>
#include <string_view>

namespace lorvik::websiteclassify {

// The host of a link, ASCII letters lower-cased, without a trailing dot; brackets of an IPv6
// literal are kept. Empty when the link has no host.
std::string link_host(std::string_view link);

}  // namespace lorvik::websiteclassify
