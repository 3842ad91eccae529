// Helpers for the fixed-width text fields of the collector's records: a field of N bytes holds
// at most N - 1 bytes of text; longer values are cut, never split inside a GBK character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorvik::collector {

// Blank, tab and line ends: the white space of page text, field values and task words.
inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The first bytes of text that fit a field of fieldSize bytes (at most fieldSize - 1 bytes).
std::string cut_to_field(std::string_view text, std::size_t fieldSize);

// Leading decimal integer as atoi reads it (blanks, sign, digits); no digits gives 0.
// Values beyond the 32-bit range are clamped.
int decimal_value(std::string_view text);

// The non-empty pieces of text between the separators, in order.
std::vector<std::string> split_nonempty(std::string_view text, char separator);

// Replaces every occurrence of from by to (one left-to-right pass, no cascading).
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

}  // namespace lorvik::collector
