// GBK character stepping: a byte with the high bit set starts a two-byte character whose
// code is first byte * 256 + second byte; every other byte is a character by itself.
// A lead byte at the very end of a text counts as a one-byte character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace lorvik::shp {

// Length in bytes (1 or 2) of the character starting at pos (pos < text.size()).
inline size_t gbkCharLength(std::string_view text, size_t pos) {
  return (static_cast<unsigned char>(text[pos]) >= 0x80 && pos + 1 < text.size()) ? 2 : 1;
}

// Code of the character starting at pos: the byte itself, or both bytes for a two-byte one.
inline uint32_t gbkCharCode(std::string_view text, size_t pos) {
  const auto first = static_cast<unsigned char>(text[pos]);
  if (gbkCharLength(text, pos) == 1) return first;
  return first * 256u + static_cast<unsigned char>(text[pos + 1]);
}

// Byte position of the first character whose code is one of codes, stepping over
// two-byte characters, or npos.
size_t gbkFindFirstOf(std::string_view text, std::initializer_list<uint32_t> codes);

}  // namespace lorvik::shp
