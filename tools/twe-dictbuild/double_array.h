// Builds the double-array trie of the segmentation dictionary from sorted GBK words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "word_dictionary.h"

namespace lorvik::dictbuild {

struct DoubleArray {
  std::vector<lorvik::twe::DictCell> cells;  // cells 0 ... N
  std::vector<int32_t> charMap;              // 65536 offsets, -1 for characters in no word
};

// words must be sorted byte-wise and unique; word i gets index i.
DoubleArray build_double_array(const std::vector<std::string>& words);

}  // namespace lorvik::dictbuild
