// Forward longest-match segmentation of GBK text over the dictionary's double array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "word_dictionary.h"

namespace lorvik::twe {

inline constexpr int32_t kNoWord = -1;

// Replaces tokens with the text's tokens: word indices, or kNoWord for a character, letter
// run or digit run that is not a dictionary word. Blanks give no token. Returns the count.
size_t segment(const WordDictionary& dict, const char* text, size_t length, std::vector<int32_t>& tokens);

}  // namespace lorvik::twe
