// HTML text helpers of the demo pages.
#pragma once

#include <string>
#include <string_view>

namespace lorvik::demo {

// Text made safe inside an element or a quoted attribute: & < > " become entities. The four bytes
// lie below 0x40 and never occur inside a GBK character, so a byte-wise pass is right for GBK.
std::string html_escape(std::string_view text);

// The head every page starts with: document type, the GBK meta tag, the title (escaped here).
std::string page_head(std::string_view title);

}  // namespace lorvik::demo
