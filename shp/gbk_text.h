// Searching GBK text by character. Character length and code come from the suite's one rule
// (common/gbk_char.h): a byte of 0x80 or above followed by a non-zero byte starts a two-byte
// character; every other byte, a lead byte at the end or before a NUL included, is one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "gbk_char.h"

namespace lorvik::shp {

// Byte position of the first character whose code is one of codes, stepping over
// two-byte characters, or npos.
size_t find_first_char_of(std::string_view text, std::initializer_list<uint32_t> codes);

}  // namespace lorvik::shp
