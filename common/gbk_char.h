// How long a GBK character is: the one rule of the whole suite. The collector, both libraries and
// the site classifier step through GBK text with these functions; the libraries include this
// header only (it has no code to link), so they still depend on no other part of the suite.
//
// A lead byte (0x81..0xFE) followed by a non-zero byte inside the text starts a two-byte character
// (code = first * 256 + second). Every other byte is a character of its own: ASCII, a lead byte at
// the end of the text, a lead byte before a NUL, and 0x80 (the euro sign of code page 936) and 0xFF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lorvik::gbk {

inline constexpr bool is_lead_byte(unsigned char c) { return c >= 0x81 && c != 0xFF; }

// Length in bytes (1 or 2) of the character that starts at text[pos]; 0 at or past the end.
inline constexpr std::size_t char_length(const char* text, std::size_t length, std::size_t pos) {
  if (pos >= length) return 0;
  if (is_lead_byte(static_cast<unsigned char>(text[pos])) && pos + 1 < length && text[pos + 1] != '\0')
    return 2;
  return 1;
}

inline constexpr std::size_t char_length(std::string_view text, std::size_t pos) {
  return char_length(text.data(), text.size(), pos);
}

// Code of the character that starts at text[pos]: the byte, or first * 256 + second.
inline constexpr uint32_t char_code(std::string_view text, std::size_t pos) {
  const auto first = static_cast<unsigned char>(text[pos]);
  if (char_length(text, pos) == 1) return first;
  return first * 256u + static_cast<unsigned char>(text[pos + 1]);
}

}  // namespace lorvik::gbk
