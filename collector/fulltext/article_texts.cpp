// Main texts of the items one call of the cutting stage added: either the summary, or the
// article pages fetched in batches of FullTextThreadNum, on the way correcting the link and
// source of engines that need it.
#include <algorithm>
#include <string>
#include <vector>

#include "fulltext/fetch_batches.h"
#include "core/engine_ids.h"
#include "fulltext/main_text.h"
#include "fulltext/article_texts.h"
#include "fetch/curl_fetch.h"
#include "fetch/text_encodings.h"
#include "util/url_host.h"
#include "core/process_state.h"
#include "gbk_char.h"
#include "util/gbk_literals.h"
#include "util/string_helpers.h"

namespace lorvik::collector {

namespace {

bool pages_are_fetched(const OrigalQueryResult& task, const MemberEngine& engine) {
  if (engine.engineId == kEngineWebSearch || engine.engineId == kEngineWeixinArticles) return true;
  return engine.TYPEID != 6 && task.fixedSite != 1 && processState.cursysconfig.Maintextflag == 1 &&
         task.searchField == 2;
}

// Text between the marker and the next end text after it, if both are there.
bool text_after(std::string_view page, std::string_view marker, std::string_view end, std::string& out) {
  const std::size_t at = ekel_Find(page, marker);
  if (at == std::string_view::npos) return false;
  const std::string_view rest = page.substr(at + marker.size());
  const std::size_t stop = ekel_Find(rest, end);
  out = std::string(rest.substr(0, stop == std::string_view::npos ? rest.size() : stop));
  return true;
}

// Drops the two user-defined GBK characters A D B A and A B A B that broken pages carry,
// character by character so no other character is split.
std::string without_filler_characters(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = gbk::char_length(text, i);
    const bool filler =
        len == 2 &&
        ((static_cast<unsigned char>(text[i]) == 0xAD && static_cast<unsigned char>(text[i + 1]) == 0xBA) ||
         (static_cast<unsigned char>(text[i]) == 0xAB && static_cast<unsigned char>(text[i + 1]) == 0xAB));
    if (!filler) out.append(text, i, len);
    i += len;
  }
  return out;
}

// Main text of one fetched page; a blank when the page gives none.
std::string main_text_of(std::string page) {
  const bool utf8 = ekel_Find(page, "charset=utf-8") != std::string::npos ||
                    ekel_Find(page, "charset=\"utf-8\"") != std::string::npos;
  if (utf8) page = utf8togb2312(page);
  int publishTime = 0;
  std::string text = without_filler_characters(get_maintextfromtext(page, publishTime));
  return text.empty() ? std::string(" ") : text;
}

class ArticleBatch {
 public:
  ArticleBatch(const MemberEngine& engine, SingleEngineResult& store) : engine_(engine), store_(store) {}

  void add(int item) {
    const std::string link = fetchable_link(store_.items[static_cast<std::size_t>(item)][FIELD_LINK]);
    log_printf(GBK("    [%d]采集分析:%s\n").c_str(), item, link.c_str());
    items_.push_back(item);
    links_.push_back(link);
  }

  std::size_t size() const { return items_.size(); }

  void fetch() {
    if (items_.empty()) return;
    const int count = static_cast<int>(items_.size());
    std::vector<std::string> pages;
    GetUrlContent_multi_libcurl(links_, count, pages);
    processState.WebpageSum += count;
    for (int k = 0; k < count; ++k)
      take_page(items_[static_cast<std::size_t>(k)], std::move(pages[static_cast<std::size_t>(k)]));
    items_.clear();
    links_.clear();
  }

 private:
  void take_page(int item, std::string page) {
    auto& fields = store_.items[static_cast<std::size_t>(item)];
    if (engine_.engineId == kEngineWebSearch) {
      std::string location;
      if (text_after(page, "Location: ", "\r\n", location)) {
        fields[FIELD_LINK] = location;
        fields[FIELD_SOURCE] = GetUrlDomain(location);
      }
    } else if (engine_.engineId == kEngineWeixinArticles) {
      page = utf8togb2312(page);
      std::string source;
      if (text_after(page, "<span class=\"text-ellipsis\">", "</span>", source))
        fields[FIELD_SOURCE] = source;
    }
    std::string& mainText = store_.mainTexts[static_cast<std::size_t>(item)];
    if (page.size() <= kFailedPageSize) {
      mainText.assign(1, ' ');  // a failed fetch ("hello world") has no main text
    } else {
      cut_at_html_end(page);
      mainText = main_text_of(std::move(page));
    }
    store_.auxiliaryTexts[static_cast<std::size_t>(item)].clear();
  }

  const MemberEngine& engine_;
  SingleEngineResult& store_;
  std::vector<int> items_;
  std::vector<std::string> links_;
};

}  // namespace

void collect_main_texts(OrigalQueryResult& task, const MemberEngine& engine, SingleEngineResult& store,
                        int firstNewItem) {
  if (!pages_are_fetched(task, engine)) {
    for (int i = firstNewItem; i < store.itemCount; ++i) {
      const auto& fields = store.items[static_cast<std::size_t>(i)];
      store.mainTexts[static_cast<std::size_t>(i)] =
          fields.size() > FIELD_SUMMARY ? fields[FIELD_SUMMARY] : std::string();
      store.auxiliaryTexts[static_cast<std::size_t>(i)].clear();
    }
    return;
  }
  const std::size_t batchSize = full_text_batch_size();
  ArticleBatch batch(engine, store);
  for (int i = firstNewItem; i < store.itemCount; ++i) {
    if (store.items[static_cast<std::size_t>(i)].empty()) continue;
    batch.add(i);
    if (batch.size() == batchSize) batch.fetch();
  }
  batch.fetch();
}

}  // namespace lorvik::collector
