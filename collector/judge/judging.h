// Sentiment judging and content matching of result items against the weighted word dictionary.
// A word line of the dictionary is "word TAB weight" with weights in -1..1; an item's score
// combines the words found in its main text and its title, and its label holds the task's
// content-match words found in it (items that match none are dropped).
#pragma once

#include <vector>

#include "core/hash_dictionary.h"
#include "core/member_engine.h"
#include "core/search_task.h"
#include "judge/judging_dictionary.h"

namespace lorvik::collector {

// Scores every wanted item of the engine slot (0.65 main text + 0.35 title, limited to -1..1),
// sets its label from the content match, marks items that do not match as skipped, and gives
// each item its rank weight by position. -> 0
int JudgingSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines,
                                   int engineCount, HashDictionary& wordDic, int hashsize,
                                   AttributeOfDic& attributes, int slot);

}  // namespace lorvik::collector
