// GBK byte helpers: the one place that knows how long a GBK character is.
// A byte of 0x80 or above followed by a non-zero byte starts a two-byte character;
// every other byte is a one-byte (ASCII) character.
#pragma once

#include <cstddef>
#include <string_view>

namespace gbk {

inline bool is_lead_byte(unsigned char c) { return c >= 0x80; }

// Length in bytes (1 or 2) of the character that starts at text[pos].
inline std::size_t char_len(std::string_view text, std::size_t pos) {
  if (pos + 1 < text.size() && is_lead_byte(static_cast<unsigned char>(text[pos])) && text[pos + 1] != '\0')
    return 2;
  return 1;
}

}  // namespace gbk
