// Byte-level ASCII helpers shared by the tokenizer and the extractors. They never look at
// bytes of 0x80 and above, so GBK characters pass through unchanged.
#pragma once

#include <string>
#include <string_view>

namespace lorvik::shp {

inline bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_ascii_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Replaces every run of spaces (0x20 only) by a single space, in place.
void collapse_spaces(std::string& text);

// True when text, with every space removed, contains needle (which holds no space).
bool contains_ignoring_spaces(std::string_view text, std::string_view needle);

}  // namespace lorvik::shp
