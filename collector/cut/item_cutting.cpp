#include "cut/item_cutting.h"

#include <algorithm>
#include <string>

#include "core/engine_ids.h"
#include "util/escape_decoding.h"
#include "core/field_rules.h"
#include "core/item_segments.h"
#include "core/link_resolution.h"
#include "times/publish_time.h"
#include "fetch/text_encodings.h"
#include "util/url_host.h"
#include "core/clock_texts.h"
#include "core/process_state.h"
#include "util/gbk_literals.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"

namespace lorvik::collector {

namespace {

// Engine 15 and 20 answer a search without hits with a page that still has list markup.
bool no_result_page(int engineId, std::string_view page) {
  if (engineId == kEngineSinaMicroblog)
    return ekel_Find(page, "\\u60a8\\u53ef\\u4ee5\\u5c1d\\u8bd5\\u66f4\\u6362") != std::string_view::npos;
  if (engineId == kEngineQQMicroblog)
    return ekel_Find(page, GBK("搜太多啦，服务器累得回火星了")) != std::string_view::npos ||
           ekel_Find(page, GBK("抱歉，暂时没有找到与")) != std::string_view::npos ||
           ekel_Find(page, GBK("<h6>推荐广播</h6>")) != std::string_view::npos;
  return false;
}

class ItemCutter {
 public:
  ItemCutter(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store)
      : task_(task),
        engine_(engine),
        store_(store),
        id_(engine.engineId),
        pageAddress_(entry_page_address(task.searchField == 1 ? engine.ENTRYURL1 : engine.ENTRYURL2)),
        linkPrefix_(link_prefix(engine)) {
    for (int i = 0; i < kRuleSlots; ++i)
      rules_[static_cast<std::size_t>(i)] = field_rule_texts(engine, task.searchField, i);
  }

  // Cuts one item out of segment into fields; false when a rule rejects it.
  bool cut(std::string_view segment, int site, std::vector<std::string>& fields, bool& sameNewsList) {
    fields.assign(kRuleSlots, std::string());
    sameNewsList = false;
    const int ruleCount = std::clamp(engine_.ruleCount, 0, kRuleSlots);
    for (int i = 0; i < ruleCount; ++i) {
      std::string& value = fields[static_cast<std::size_t>(i)];
      const auto raw = find_field_value(id_, i, segment, rules_[static_cast<std::size_t>(i)]);
      if (raw) {
        value = clean_field_value(*raw);
        if (rejects(i, value, site)) return false;
        transform(i, value);
        // Links are stored as absolute addresses, so that reports and article fetches can use them.
        if (i == FIELD_LINK) {
          value = absolute_link(value, pageAddress_, linkPrefix_);
          if (value.empty()) return false;
        }
        // The time is stored read (canonical text, empty when the page states none): relative
        // texts count from this search, not from a later stage.
        if (i == FIELD_TIME) {
          CanonicalTime time = canonical_publish_time(id_, value);  // text and seconds, read once
          const bool inside = publish_time_inside(time, task_.collectionPeriod);
          value = std::move(time.text);
          if (!inside) return false;
        }
        if (i == FIELD_SAME_NEWS_LINK && engine_.USESECONDSEARCH == 1) sameNewsList = true;
      } else if (i == FIELD_LINK || i == FIELD_TITLE) {
        return false;
      }
      fix_up(i, fields);
    }
    return true;
  }

 private:
  bool rejects(int field, const std::string& value, int site) const {
    if (field == FIELD_LINK) {
      if (site > 0 && ekel_Find(value, site_text(site)) == std::string_view::npos) return true;
      if (ekel_Find(value, "index.") != std::string_view::npos) return true;
      if (!value.empty() && value.back() == '/') return true;
    }
    if (field < kFieldLengthLimitCount &&
        value.size() > static_cast<std::size_t>(store_.fieldLengthLimits[static_cast<std::size_t>(field)]))
      return true;
    return false;
  }

  // Engine-specific rewriting of the value before it is stored.
  void transform(int field, std::string& value) const {
    if (id_ == kEngineSinaMicroblog) {
      if (field == FIELD_LINK) value = unescape_slashes(value);
      if (field >= FIELD_TITLE && field <= FIELD_SAME_NEWS_LINK) {
        // The list is JavaScript text: line breaks, tabs and slashes come as "\\n", "\\t", "\\r", "\\/".
        value = decode_unicode_escapes(value);
        for (const char* escape : {"\\n", "\\t", "\\r"}) value = nli_replace_with_string(value, escape, " ");
        value = unescape_slashes(value);
        value = collapsed_white_space(value);
      }
      if (field == FIELD_TITLE || field == FIELD_SUMMARY) {
        const std::size_t http = ekel_Find(value, "http:");
        if (http != std::string::npos) value.resize(http);
      }
    } else if (id_ == kEngineForumSearch && field == FIELD_LINK) {
      value = engine_.PAGERULEHEADER + value;  // the engine's links are relative
    }
  }

  // Corrections after field `field` was stored, from the fields stored so far.
  void fix_up(int field, std::vector<std::string>& fields) const {
    std::string& link = fields[FIELD_LINK];
    if (field == FIELD_SOURCE) {
      std::string& source = fields[FIELD_SOURCE];
      if (id_ == kEngineOldNews2 ||
          ((id_ == kEngineOldNews13 || id_ == kEngineOldNews6) && source.size() > 30))
        source = GetUrlDomain(link);
      if (source.empty()) source = GetUrlDomain(link);
      if (id_ == kEngineForumSearch) source = GBK("百度贴吧");
    } else if (field == FIELD_SUMMARY &&
               (id_ == kEngineOldNews2 || id_ == kEngineOldNews13 || id_ == kEngineOldNews6)) {
      std::string& summary = fields[FIELD_SUMMARY];
      const std::string& marker = GBK("日...");
      const std::size_t at = ekel_Find(summary, marker);
      if (at != std::string::npos) summary.erase(0, at + marker.size());
    }
  }

  // The engine's PAGERULEHEADER completes links that are bare tokens or folder-relative; a plain
  // host there gets the "/" that separates it from the link.
  static std::string link_prefix(const MemberEngine& engine) {
    std::string prefix = engine.PAGERULEHEADER == " " ? std::string() : engine.PAGERULEHEADER;
    if (!prefix.empty() && prefix.back() != '/' && prefix.back() != '=' && prefix.back() != '?')
      prefix += '/';
    return prefix;
  }

  OrigalQueryResult& task_;
  const MemberEngine& engine_;
  SingleEngineResult& store_;
  const int id_;
  const std::string pageAddress_;
  const std::string linkPrefix_;
  std::array<FieldRuleTexts, kRuleSlots> rules_{};
};

bool already_known(const OrigalQueryResult& task, const std::vector<std::string>& fields) {
  if (finddic(task.linkDictionary, kDictionarySize, fields[FIELD_LINK])) return true;
  return finddic(task.titleDictionary, kDictionarySize, std::to_string(FingerID(fields[FIELD_TITLE]))) !=
         nullptr;
}

}  // namespace

void prepare_item_arrays(SingleEngineResult& store, std::size_t item) {
  // Room for one item at a time (a vector grows by doubling): a store holds a few dozen items of
  // its capacity of thousands, and slots made up front would each be built and freed for nothing.
  const std::size_t size = item + 1;
  auto grow = [size](auto& array, const auto& value) {
    if (array.size() < size) array.resize(size, value);
  };
  grow(store.items, std::vector<std::string>());
  grow(store.mainTexts, std::string());
  grow(store.auxiliaryTexts, std::string());
  grow(store.skipFlags, int16_t{0});
  grow(store.scores, 0.0);
  grow(store.ranks, 100);
  grow(store.labels, std::string());
  grow(store.siteCategory, 0);
  grow(store.siteWeight, 0);
  grow(store.hasSameNewsList, char{0});
}

void cut_result_pages(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                      const SameNewsListHook& onSameNewsList) {
  const std::string_view separator = item_separator(engine, task.searchField);
  ItemCutter cutter(task, engine, store);
  const int capacity = std::max(store.itemCapacity, 0);

  for (std::size_t pageIndex = 0; pageIndex < store.pages.size(); ++pageIndex) {
    PrintTimeProcess();
    const std::string_view page = store.pages[pageIndex];
    if (page.size() <= kFailedPageSize || no_result_page(engine.engineId, page)) continue;
    const int site = pageIndex < store.pageSiteIndex.size() ? store.pageSiteIndex[pageIndex] : 0;

    bool stop = false;
    for_each_item_segment(page, separator, [&](std::string_view segment) {
      if (store.itemCount >= capacity) {
        stop = true;
        return false;
      }
      const auto item = static_cast<std::size_t>(store.itemCount);
      prepare_item_arrays(store, item);
      auto& fields = store.items[item];
      bool sameNewsList = false;
      if (cutter.cut(segment, site, fields, sameNewsList) && !already_known(task, fields)) {
        store.hasSameNewsList[item] = sameNewsList ? 1 : 0;
        if (sameNewsList && decimal_value(fields[FIELD_SAME_NEWS_COUNT]) > 1 && onSameNewsList)
          onSameNewsList(task, engine, store, store.itemCount);
        ++store.itemCount;
        ++task.acceptedItems;
      } else {
        fields.clear();
      }
      // Cutting stops ten items short of the capacity, as it always has: stored reports and
      // the per-engine record counts were made with this limit.
      if (store.itemCount + 1 >= store.itemCapacity - 10) stop = true;
      return !stop;
    });
    if (stop) return;
  }
}

}  // namespace lorvik::collector
