// Result pages that carry their list as JavaScript strings (engine id 15) write links with
// "\/" and characters as "\uXXXX" escapes; these turn such values back into GBK text.
#pragma once

#include <string>
#include <string_view>

namespace lorvik::collector {

// Every "\/" replaced by "/".
std::string unescape_slashes(std::string_view text);

// Every "\u" made "&#x", then every "&#x" + 4 hex digits turned into the GBK bytes of that
// UTF-16 code unit; U+0000 and units without a GBK form (lone surrogates included) become "--".
std::string decode_unicode_escapes(std::string_view text);

}  // namespace lorvik::collector
