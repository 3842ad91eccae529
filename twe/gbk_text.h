// Reading GBK text one character at a time: the one place that knows GBK byte lengths.
#pragma once

#include <cstddef>
#include <string>

namespace twe {

struct GbkChar {
  int code;    // 0 ... 65535, or -1 at or past the end
  int length;  // bytes taken by the character (0 at the end)
};

// A byte of 0x80 or more followed by another byte inside the text is a two-byte character
// (code = first * 256 + second); any other byte is a character of its own.
inline GbkChar ReadGbkChar(const char* text, size_t length, size_t pos) {
  if (pos >= length) return {-1, 0};
  const unsigned first = static_cast<unsigned char>(text[pos]);
  if (first >= 0x80 && pos + 1 < length) {
    return {static_cast<int>(first * 256 + static_cast<unsigned char>(text[pos + 1])), 2};
  }
  return {static_cast<int>(first), 1};
}

// Appends a character code as GBK bytes: codes above 255 as two bytes, high byte first.
inline void AppendGbkCode(std::string& out, int code) {
  if (code > 255) out.push_back(static_cast<char>((code >> 8) & 0xFF));
  out.push_back(static_cast<char>(code & 0xFF));
}

}  // namespace twe
