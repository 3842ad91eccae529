// Text-encoding conversions of the collector between UTF-8 and GBK. "gb2312" as a charset name
// means GBK (its superset, code page 936). A character without a form in the target charset
// (an emoji in a microblog post) is replaced, never fails the whole text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lorvik::collector {

constexpr std::size_t kNoOutputLimit = static_cast<std::size_t>(-1);

// Converts in from from_charset to to_charset into out, keeping at most outSize bytes.
// 0, or -1 when the conversion cannot be opened or the input is malformed (out then holds
// what was converted before the fault).
int code_convert(const char* from_charset, const char* to_charset, std::string_view in, std::string& out,
                 std::size_t outSize = kNoOutputLimit);
// UTF-8 -> GBK and GBK -> UTF-8 through code_convert.
int u2g(std::string_view in, std::string& out, std::size_t outSize = kNoOutputLimit);
int g2u(std::string_view in, std::string& out, std::size_t outSize = kNoOutputLimit);

// GBK form of a UTF-8 text (a whole page); malformed bytes become "?".
std::string utf8togb2312(std::string_view utf8);

}  // namespace lorvik::collector
