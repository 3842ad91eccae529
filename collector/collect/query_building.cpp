#include "collect/query_building.h"

#include <algorithm>
#include <cstdio>

#include "core/engine_ids.h"
#include "platform/encoding.h"
#include "core/process_state.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kUtf8QueryLimit = 1000;

// Cuts a UTF-8 text to at most limit bytes without splitting a character.
std::string cut_utf8(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t end = limit;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

}  // namespace

std::vector<std::string> split_search_conditions(std::string_view conditions) {
  return split_nonempty(conditions, '#');
}

std::vector<int> site_window(const OrigalQueryResult& task) {
  if (processState.SearchWebsiteNum > 1 && task.fixedSite == 1) {
    const int first = std::max(1, processState.SearchWebsiteCurrentNum);
    const int last = std::min(first + 5, processState.SearchWebsiteNum - 1);
    std::vector<int> window;
    for (int s = first; s <= last; ++s) window.push_back(s);
    if (!window.empty()) return window;
  }
  return {0};
}

std::string encode_query(const MemberEngine& engine, std::string_view query, std::string* utf8Query) {
  std::string text(query);
  if (engine.KEYWORDGBTOUTF8 == 1) text = cut_utf8(platform::gbk_to_utf8(text), kUtf8QueryLimit);
  if (utf8Query) *utf8Query = text;
  if (engine.KEYWORDTOHEX != 1) return text;
  std::string hex;
  hex.reserve(text.size() * 3);
  char piece[4];
  for (unsigned char b : text) {
    std::snprintf(piece, sizeof piece, "%%%X", b);
    hex += piece;
  }
  return hex;
}

std::string first_page_url(const MemberEngine& engine, int searchField, std::string_view encodedQuery) {
  const std::string& entry = searchField == 1 ? engine.ENTRYURL1 : engine.ENTRYURL2;
  return nli_replace_with_string(nli_replace_with_string(entry, "[keyword]", encodedQuery), "http://", "");
}

std::string next_page_parameter(int engineId, int k) {
  auto param = [](const char* name, int value) { return std::string(name) + std::to_string(value); };
  switch (engineId) {
    case kEngineOldNews1:
    case kEngineWebSearch:
      return param("pn=", 50 * k);
    case kEngineNewsSearch:
      return param("pn=", 20 * k);
    case kEngineOldNews4:
    case kEngineForumSearch:
      return param("pn=", k + 1);
    case kEngineOldNews14:
      return param("pn=", k);
    case kEngineSogouWeb:
    case kEngineDemo:
      return param("page=", k);
    case kEngineOldNews5:
    case kEngineOldNews6:
    case kEngineOldNews13:
    case kEngineSinaMicroblog:
    case kEngineWeixinArticles:
    case kEngineSinaMicroblogSaved:
    case kEngineSinaMicroblog2020:
      return param("page=", k + 1);
    case kEngineOldNews2:
    case kEngineOldNews3:
      return param("pg=", k + 1);
    case kEngineSogouWebRb:
      return param("b=", k + 1);
    case kEngineSohuMicroblog:
      return param("pageNo=", k + 1);
    case kEngineQQMicroblog:
      return param("p=", k + 1);
    default:
      return std::string();  // 16 and every other id: no next pages
  }
}

std::vector<std::string> next_page_urls(const MemberEngine& engine, std::string_view firstUrl, int count) {
  std::vector<std::string> urls;
  for (int k = 1; k <= count; ++k) {
    const std::string parameter = next_page_parameter(engine.engineId, k);
    if (parameter.empty()) {
      urls.emplace_back();
      continue;
    }
    urls.push_back(
        nli_replace_with_string(nli_replace_with_string(firstUrl, engine.PAGERULE, parameter), " ", ""));
  }
  return urls;
}

}  // namespace lorvik::collector
