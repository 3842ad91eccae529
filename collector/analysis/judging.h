// Sentiment judging and content matching of result items against the weighted word dictionary.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/member_engine.h"
#include "extract/hash_dictionary.h"
#include "run/search_task.h"

struct AttributeOfDic {
  int shortestWordLength = 100;
  int longestWordLength = 0;
  int wordCount = 0;
  int slotCount = 20000;
};

int Load_Judging_Dictionnary(const std::string& path, HashDictionary& wordDic,
                             std::array<HashDictionary, 3>& prefixDics, int hashsize, AttributeOfDic& attributes);
int JudgingSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines, int engineCount,
                                   HashDictionary& wordDic, int hashsize, AttributeOfDic& attributes, int slot);
