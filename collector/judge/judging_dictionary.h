// The weighted word dictionary of sentiment judging. A word line of the dictionary file is
// "word TAB weight" with weights in -1..1.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/hash_dictionary.h"

namespace lorvik::collector {

struct AttributeOfDic {
  int shortestWordLength = 100;
  int longestWordLength = 0;
  int wordCount = 0;
  int slotCount = 20000;
  // For each two-byte beginning (index first byte * 256 + second), the length of the longest
  // word that begins so, 0 where none does: filled by the loader, so the scan passes over text
  // positions where no word starts and looks no further than the longest word that could start
  // there. Empty: not known, every substring is looked up.
  std::vector<uint16_t> longestFromStart;
};

// The index of a text's first two bytes in AttributeOfDic::longestFromStart (text holds at least
// two).
inline std::size_t two_byte_start(std::string_view text) {
  return static_cast<std::size_t>(static_cast<unsigned char>(text[0])) * 256 +
         static_cast<unsigned char>(text[1]);
}

// Fills the word dictionary (value weight = the word's weight) and the three prefix
// dictionaries (first one, two, three characters of every word line) from a GBK dictionary
// file; prints a message and leaves everything empty when the file cannot be opened. -> 0
int Load_Judging_Dictionnary(const std::string& path, HashDictionary& wordDic,
                             std::array<HashDictionary, 3>& prefixDics, int hashsize,
                             AttributeOfDic& attributes);

}  // namespace lorvik::collector
