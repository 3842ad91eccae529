#include <algorithm>

#include "dedupe/duplicates.h"

namespace lorvik::collector {

int SkipReapeatSingleOrigalQueryResult(OrigalQueryResult& task, std::vector<MemberEngine>& /*engines*/,
                                       int /*engineCount*/, HashDictionary& passLinks, int hashsize,
                                       int slot) {
  if (slot < 0 || slot >= static_cast<int>(task.engineResults.size())) return 0;
  SingleEngineResult& store = task.engineResults[static_cast<std::size_t>(slot)];
  const cur_value zero{};
  const int count = std::min<int>(store.itemCount, static_cast<int>(store.items.size()));
  if (static_cast<int>(store.skipFlags.size()) < count)
    store.skipFlags.resize(static_cast<std::size_t>(count), 0);
  for (int i = 0; i < count; ++i) {
    const auto& fields = store.items[static_cast<std::size_t>(i)];
    if (fields.empty()) continue;
    if (finddic(passLinks, hashsize, fields[0]))
      store.skipFlags[static_cast<std::size_t>(i)] = 1;
    else
      Insert_word_to_Dic(fields[0], passLinks, hashsize, &zero);
  }
  return 0;
}

}  // namespace lorvik::collector
