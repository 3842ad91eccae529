// Writes the segmentation dictionary file chngbk.dct (little-endian, two blocks scrambled).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "double_array.h"

namespace lorvik::dictbuild {

struct DictionaryWords {
  std::vector<std::string> texts;  // GBK, sorted; index = word index
  std::vector<int64_t> frequencies;
  std::vector<int32_t> df;
  std::vector<uint8_t> flags;  // bit 0: never a keyword
  int64_t total = 0;           // document total of the weighting
};

// The file's bytes.
std::vector<uint8_t> encode_dictionary(const DoubleArray& trie, const DictionaryWords& words);

// Writes bytes to path through a temporary file renamed over it.
void write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes);
void write_file_atomically(const std::string& path, const std::string& text);

}  // namespace lorvik::dictbuild
