#include "extract/full_text.h"

void collect_repost_list(OrigalQueryResult& /*task*/, const MemberEngine& /*engine*/, SingleEngineResult& /*store*/,
                         int /*item*/) {
  // Repost-list collection is not built yet: the item keeps its same-news link.
}

void collect_main_texts(OrigalQueryResult& /*task*/, const MemberEngine& /*engine*/, SingleEngineResult& store,
                        int firstNewItem) {
  for (int i = firstNewItem; i < store.itemCount; ++i) {
    const auto& fields = store.items[static_cast<std::size_t>(i)];
    store.mainTexts[static_cast<std::size_t>(i)] = fields.size() > FIELD_SUMMARY ? fields[FIELD_SUMMARY] : std::string();
    store.auxiliaryTexts[static_cast<std::size_t>(i)].clear();
  }
}
