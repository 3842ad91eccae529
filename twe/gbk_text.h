// Reading GBK text one character at a time. Character lengths come from the suite's one rule
// (common/gbk_char.h); this adds the code-and-length pair the segmenter and phrase finder step by.
#pragma once

#include <cstddef>
#include <string>

#include "gbk_char.h"

namespace lorvik::twe {

struct GbkChar {
  int code;    // 0 ... 65535, or -1 at or past the end
  int length;  // bytes taken by the character (0 at the end)
};

// A lead byte followed by a non-zero byte inside the text is a two-byte character
// (code = first * 256 + second); any other byte is a character of its own.
inline GbkChar read_gbk_char(const char* text, size_t length, size_t pos) {
  const size_t bytes = gbk::char_length(text, length, pos);
  if (bytes == 0) return {-1, 0};
  const unsigned first = static_cast<unsigned char>(text[pos]);
  if (bytes == 2) return {static_cast<int>(first * 256 + static_cast<unsigned char>(text[pos + 1])), 2};
  return {static_cast<int>(first), 1};
}

// Appends a character code as GBK bytes: codes above 255 as two bytes, high byte first.
inline void append_gbk_code(std::string& out, int code) {
  if (code > 255) out.push_back(static_cast<char>((code >> 8) & 0xFF));
  out.push_back(static_cast<char>(code & 0xFF));
}

}  // namespace lorvik::twe
