// Character-set conversion through iconv ("GBK", "UTF-8", "UTF-16BE", ...).
#pragma once

#include <string>
#include <string_view>

namespace lorvik::platform {

// Converts in from one charset to another. Characters without a form in the target charset are
// replaced ("?" for GBK), never fail the whole text. "GBK" is converted as code page 936, which
// also maps the euro sign (0x80). Returns false when the conversion cannot be
// opened or the input is malformed; out then holds what was converted before the fault.
bool convert_charset(const char* from, const char* to, std::string_view in, std::string& out);

// Whether every byte of text is below 0x80 (the same bytes in GBK, UTF-8 and GB18030).
bool is_ascii(std::string_view text);

// Conveniences for the two directions the suite uses most; malformed input is passed over.
std::string gbk_to_utf8(std::string_view gbk);
std::string utf8_to_gbk(std::string_view utf8);

}  // namespace lorvik::platform
