// Text put into HTML or XML: the markup characters written as entities, everything else as it is.
#pragma once

#include <string>
#include <string_view>

namespace lorvik::collector {

// "&", "<", ">" and '"' as entities, for HTML text and attribute values.
std::string html_escaped(std::string_view text);

// The same appended to out; with apostrophe also "'" as "&apos;" (XML files of the suite).
void append_escaped(std::string& out, std::string_view text, bool apostrophe);

}  // namespace lorvik::collector
