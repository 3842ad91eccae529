// The weighted word dictionary of sentiment judging. A word line of the dictionary file is
// "word TAB weight" with weights in -1..1.
#pragma once

#include <array>
#include <string>

#include "core/hash_dictionary.h"

namespace lorvik::collector {

struct AttributeOfDic {
  int shortestWordLength = 100;
  int longestWordLength = 0;
  int wordCount = 0;
  int slotCount = 20000;
};

// Fills the word dictionary (value weight = the word's weight) and the three prefix
// dictionaries (first one, two, three characters of every word line) from a GBK dictionary
// file; prints a message and leaves everything empty when the file cannot be opened. -> 0
int Load_Judging_Dictionnary(const std::string& path, HashDictionary& wordDic,
                             std::array<HashDictionary, 3>& prefixDics, int hashsize,
                             AttributeOfDic& attributes);

}  // namespace lorvik::collector
