// Sentiment judging and content matching of result items against the weighted word dictionary.
// A word line of the dictionary is "word TAB weight" with weights in -1..1; an item's score
// combines the words found in its main text and its title, and its label holds the task's
// content-match words found in it (items that match none are dropped).
#pragma once

#include <array>
#include <string>
#include <string_view>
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

// Fills the word dictionary (value weight = the word's weight) and the three prefix
// dictionaries (first one, two, three characters of every word line) from a GBK dictionary
// file; prints a message and leaves everything empty when the file cannot be opened. -> 0
int Load_Judging_Dictionnary(const std::string& path, HashDictionary& wordDic,
                             std::array<HashDictionary, 3>& prefixDics, int hashsize,
                             AttributeOfDic& attributes);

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

// Scores every wanted item of the engine slot (0.65 main text + 0.35 title, limited to -1..1),
// sets its label from the content match, marks items that do not match as skipped, and gives
// each item its rank weight by position. -> 0
int JudgingSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines,
                                   int engineCount, HashDictionary& wordDic, int hashsize,
                                   AttributeOfDic& attributes, int slot);
