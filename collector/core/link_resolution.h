// Links as result pages write them made into absolute http(s) addresses that open in a browser:
// protocol-relative ("//weibo.com/…") and site-relative ("/p/…") links are resolved against the
// page's address, host names without a scheme ("tieba.baidu.com/p/…") get the page's scheme,
// bare redirect tokens are completed with the engine's link prefix, and "&amp;" is decoded.
#pragma once

#include <string>
#include <string_view>

namespace lorvik::collector {

// The absolute form of link on the page at pageAddress ("http(s)://host/path?query"). prefix is
// put in front of a link that is neither absolute, host-led nor site-relative (a bare token or
// a path-relative link); with an empty prefix such a link is resolved against the page's folder.
// Empty for a link of another scheme (javascript:, mailto:) or an empty link.
std::string absolute_link(std::string_view link, std::string_view pageAddress, std::string_view prefix = {});

// The address of the engine's first result page as fetched: the entry URL with its scheme
// ("http://" when it names none).
std::string entry_page_address(std::string_view entryUrl);

}  // namespace lorvik::collector
