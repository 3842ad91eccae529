// GBK byte helpers: the one place that knows how long a GBK character is.
// A lead byte (0x81..0xFE) followed by a non-zero byte starts a two-byte character; 0x80 is the
// euro sign of code page 936 and, like 0xFF and ASCII, a one-byte character.
#pragma once

#include <cstddef>
#include <string_view>

namespace gbk {

inline bool is_lead_byte(unsigned char c) { return c >= 0x81 && c != 0xFF; }

// Length in bytes (1 or 2) of the character that starts at text[pos].
inline std::size_t char_len(std::string_view text, std::size_t pos) {
  if (pos + 1 < text.size() && is_lead_byte(static_cast<unsigned char>(text[pos])) && text[pos + 1] != '\0')
    return 2;
  return 1;
}

}  // namespace gbk
