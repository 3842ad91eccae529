// Line reading for the small text files of the dictionary folder.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lorvik::twe {

// Calls onLine for every piece of the stream the way a fixed line buffer would see it: a line
// longer than maxChars characters arrives as several pieces of at most maxChars characters.
void for_each_line(std::FILE* file, size_t maxChars, const std::function<void(std::string_view)>& onLine);

// The blank-delimited tokens of a line (blanks: space, tab, CR, LF, VT, FF), at most maxTokens.
std::vector<std::string_view> split_tokens(std::string_view line, size_t maxTokens);

}  // namespace lorvik::twe
