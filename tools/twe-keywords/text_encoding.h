// Encoding helpers of twe-keywords: UTF-8 detection and conversions through iconv.
#pragma once

#include <string>
#include <string_view>

namespace twekeywords {

// Whether the bytes form valid UTF-8.
bool IsValidUtf8(std::string_view bytes);
// Converts between encodings; characters without a form in the target become '?'.
std::string Convert(std::string_view bytes, const char* from, const char* to);
// The terminal's encoding from the locale; UTF-8 when the locale names plain ASCII.
std::string TerminalEncoding();

}  // namespace twekeywords
