// Scanning one text against the weighted word dictionary and the task's content-match words.
#pragma once

#include <string>
#include <string_view>

#include "core/hash_dictionary.h"
#include "judge/judging_dictionary.h"

namespace lorvik::collector {

// Scores one text: every substring that starts on a character and is between the shortest
// dictionary word and the longer of the longest dictionary word and the longest content-match
// word is looked up; each dictionary word found combines its weight into the score (starting
// from startScore). Returns the content-match result: a single blank when the task has no
// content-match words ("##") and some substring was examined, otherwise the words of the
// task's matcher found in the text, each followed by "\n" (empty when no word group matches).
// negativeWords, positiveWords and searchConditions are accepted but not used. wordsFound, when
// given, grows by the dictionary words that went into the score.
std::string Count_Judging_Dic_Substr(std::string_view text, double startScore, double& score,
                                     const HashDictionary& wordDic, const AttributeOfDic& attributes,
                                     const std::string& negativeWords, const std::string& positiveWords,
                                     const std::string& filterList, const std::string& searchConditions,
                                     int filterMaxLength, int matcherIndex, int* wordsFound = nullptr);

// The matched words of the task's content matcher, each followed by "\n" (at most 999 bytes),
// or an empty text when no complete word group occurs (or the index holds no matcher).
std::string skipQQrecord(std::string_view text, int matcherIndex);

}  // namespace lorvik::collector
