// The judge stage: scores, content-match labels, skip flags and rank weights of one engine
// slot's items.
#include "judge/judging.h"
#include "judge/dictionary_scan.h"

#include <algorithm>

namespace lorvik::collector {

namespace {

constexpr std::size_t kMaxJudgedMainText = 10000;
constexpr double kMainTextShare = 0.65;
constexpr double kTitleShare = 0.35;
constexpr int kSearchFieldTitle = 1;

// The per-item arrays hold one entry per item; stores filled by hand (or by an older stage)
// may be shorter, so they are brought to the item count with their initial values.
void size_item_arrays(SingleEngineResult& store, std::size_t count) {
  if (store.skipFlags.size() < count) store.skipFlags.resize(count, 0);
  if (store.scores.size() < count) store.scores.resize(count, 0.0);
  if (store.ranks.size() < count) store.ranks.resize(count, 100);
  if (store.labels.size() < count) store.labels.resize(count);
  if (store.mainTexts.size() < count) store.mainTexts.resize(count);
  if (store.scoreWords.size() < count) store.scoreWords.resize(count, 0);
}

}  // namespace

int JudgingSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& /*engines*/,
                                   int /*engineCount*/, HashDictionary& wordDic, int /*hashsize*/,
                                   AttributeOfDic& attributes, int slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= task.engineResults.size()) return 0;
  SingleEngineResult& store = task.engineResults[static_cast<std::size_t>(slot)];
  const std::size_t count =
      std::min(static_cast<std::size_t>(std::max(store.itemCount, 0)), store.items.size());
  size_item_arrays(store, count);

  for (std::size_t i = 0; i < count; ++i) {
    const std::vector<std::string>& fields = store.items[i];
    if (store.skipFlags[i] != 0 || fields.size() <= FIELD_SUMMARY) continue;

    const std::string_view mainText = std::string_view(store.mainTexts[i]).substr(0, kMaxJudgedMainText);
    double mainScore = 0.0;
    double titleScore = 0.0;
    int words = 0;
    const std::string mainResult = Count_Judging_Dic_Substr(
        mainText, store.scores[i], mainScore, wordDic, attributes, task.keywordListA, task.keywordListC,
        task.filterList, task.keywordList, task.longestFilterWord, task.filterMatcherIndex, &words);
    const std::string titleResult =
        Count_Judging_Dic_Substr(fields[FIELD_TITLE], store.scores[i], titleScore, wordDic, attributes,
                                 task.keywordListA, task.keywordListC, task.filterList, task.keywordList,
                                 task.longestFilterWord, task.filterMatcherIndex, &words);
    store.scoreWords[i] = words;
    store.scores[i] = std::clamp(kMainTextShare * mainScore + kTitleShare * titleScore, -1.0, 1.0);

    // Title-and-time searches need the match in the title; other searches in either text.
    const bool matched = task.searchField == kSearchFieldTitle ? !titleResult.empty()
                                                               : !(mainResult.empty() && titleResult.empty());
    if (matched)
      store.labels[i] = mainResult.empty() ? titleResult : mainResult;
    else
      store.skipFlags[i] = 1;

    store.ranks[i] = static_cast<int>(70 + 30 * (1 - static_cast<double>(i) / static_cast<double>(count)));
  }
  return 0;
}

}  // namespace lorvik::collector
