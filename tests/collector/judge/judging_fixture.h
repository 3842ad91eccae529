// A loaded sentiment dictionary and a task with one engine slot, for the judging tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "judge/judging.h"
#include "program_folder.h"
#include "core/process_state.h"
#include "core/search_task.h"
#include "judge/dictionary_scan.h"
#include "judge/judging_dictionary.h"
#include "setup/task_loader.h"

namespace lorvik::collector {

using namespace lorvik::test;

class JudgingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_globals();
    Init_one_Dictionnary(wordDic, 20000);
    for (auto& dic : prefixDics) Init_one_Dictionnary(dic, 20000);
    task.engineResults.resize(1);
    engines.resize(1);
  }
  void TearDown() override { reset_globals(); }

  // Writes the dictionary lines (UTF-8 here, GBK in the file) and loads them.
  void load_dictionary(const std::string& utf8Lines) {
    folder.write_gbk("catetorydic.txt", utf8Lines);
    Load_Judging_Dictionnary(folder.file("catetorydic.txt"), wordDic, prefixDics, 20000, attributes);
  }

  // Content-match words as the task loader sets them up ("" = none).
  void set_filter(const std::string& utf8Words, int matcherIndex = 0) {
    const std::string words = test::gbk(utf8Words);
    if (words.empty()) {
      task.filterList = "##";
      task.longestFilterWord = 0;
      task.filterMatcherIndex = -1;
      return;
    }
    task.filterList = framed_list(words);
    task.longestFilterWord = longest_entry(task.filterList);
    processState.filterMatchers[static_cast<std::size_t>(matcherIndex)] =
        std::make_unique<CKeywordMatcher>(words);
    task.filterMatcherIndex = matcherIndex;
  }

  // Adds an item (UTF-8 title and main text) to engine slot 0.
  void add_item(const std::string& utf8Title, const std::string& utf8MainText) {
    SingleEngineResult& store = task.engineResults[0];
    std::vector<std::string> fields(9);
    fields[0] = "http://127.0.0.1/" + std::to_string(store.itemCount);
    fields[1] = test::gbk(utf8Title);
    fields[2] = test::gbk("摘要");
    store.items.push_back(fields);
    store.mainTexts.push_back(test::gbk(utf8MainText));
    store.skipFlags.push_back(0);
    store.scores.push_back(0.0);
    store.ranks.push_back(100);
    store.labels.emplace_back();
    ++store.itemCount;
  }

  void judge() { JudgingSingleOrigalQueryResult(task, engines, 1, wordDic, 20000, attributes, 0); }

  // Score of one text (UTF-8) with the task's filter settings.
  double score_of(const std::string& utf8Text, std::string* result = nullptr) {
    double score = 0.0;
    std::string r = Count_Judging_Dic_Substr(
        test::gbk(utf8Text), 0.0, score, wordDic, attributes, task.keywordListA, task.keywordListC,
        task.filterList, task.keywordList, task.longestFilterWord, task.filterMatcherIndex);
    if (result) *result = r;
    return score;
  }

  TempProgramFolder folder;
  HashDictionary wordDic;
  std::array<HashDictionary, 3> prefixDics;
  AttributeOfDic attributes;
  OrigalQueryResult task;
  std::vector<MemberEngine> engines;
};

}  // namespace lorvik::collector
