// Analyse stage of one engine: the result pages cut into items, the repost lists of those items
// written together, then the full-text part for the items this call added.
#include "run/result_analysis.h"

#include "cut/item_cutting.h"
#include "fulltext/article_texts.h"
#include "fulltext/repost_list.h"

namespace lorvik::collector {

int Multi_AnalysisSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& engines,
                                          int /*engineCount*/, int slot) {
  if (slot < 0 || slot >= static_cast<int>(engines.size()) ||
      slot >= static_cast<int>(task.engineResults.size()))
    return 0;
  const MemberEngine& engine = engines[static_cast<std::size_t>(slot)];
  SingleEngineResult& store = task.engineResults[static_cast<std::size_t>(slot)];
  const int firstNewItem = store.itemCount;
  RepostLists repostLists;
  cut_result_pages(task, engine, store,
                   [&](OrigalQueryResult& t, const MemberEngine& e, SingleEngineResult& s, int item) {
                     repostLists.add(t, e, s, item);
                   });
  repostLists.write(store);
  collect_main_texts(task, engine, store, firstNewItem);
  return 0;
}

}  // namespace lorvik::collector
