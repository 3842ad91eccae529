#include "core/field_rules.h"

#include <vector>

#include "core/engine_ids.h"
#include "util/gbk_literals.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"

namespace lorvik::collector {

namespace {

constexpr std::string_view npos_view{};

struct BuiltInRule {
  int engineId;
  int field;
  std::string_view begin;
  std::string_view end;
};

// Title searches (search field 1) of these engines use fixed texts instead of the rule file's.
const std::vector<BuiltInRule>& title_search_rules() {
  static const std::vector<BuiltInRule> rules = {
      {1, 0, "<a href=\"", "\""},
      {1, 1, "<h3 class=\"c-title\">", "</a>"},
      {1, 3, "<span class=\"c-author\">", "2"},
      {1, 4, "<span class=\"c-author\">", "</span>"},
      {1, 5, "/ns?word=", "\""},
      {1, 8, "'sd'}\">", GBK("条相同新闻")},
      {3, 0, "<a href=\"", "\""},
      {3, 1, "'news');\">", "</a>"},
      {3, 3, "<cite>", "</cite>"},
      {3, 4, "</cite>&nbsp;&nbsp;", "</h3>"},
      {3, 5, "<a class=\"O\" href=\"", "\""},
      {3, 8, "target=\"_blank\">", GBK("家媒体报道")},
      {4, 5, "</span><a href=\"ns?q", "\""},
  };
  return rules;
}

// Position after the occurrence of what at or after from, or npos.
std::size_t find_from(std::string_view text, std::size_t from, std::string_view what) {
  if (from >= text.size()) return std::string_view::npos;
  const std::size_t hit = ekel_Find(text.substr(from), what);
  return hit == std::string_view::npos ? hit : from + hit;
}

bool uses_second_occurrence(int engineId, int field) {
  return (engineId == kEngineSinaMicroblog && field == 4) || (engineId == kEngineOldNews3 && field == 8) ||
         (engineId == kEngineQQMicroblog && field == 0) || (engineId == kEngineQQMicroblog && field == 4);
}

}  // namespace

std::string_view item_separator(const MemberEngine& engine, int searchField) {
  if (searchField == 1 && engine.engineId == kEngineOldNews1) return "<li class=\"result title\"";
  if (searchField == 1 && engine.engineId == kEngineOldNews3) return "<span>&#8226;";
  return engine.CYCLETAG;
}

FieldRuleTexts field_rule_texts(const MemberEngine& engine, int searchField, int field) {
  if (searchField == 1) {
    for (const BuiltInRule& rule : title_search_rules())
      if (rule.engineId == engine.engineId && rule.field == field) return {rule.begin, rule.end};
  }
  if (field < 0 || field >= static_cast<int>(engine.rules.size())) return {npos_view, npos_view};
  const EngineFieldRule& rule = engine.rules[static_cast<std::size_t>(field)];
  return {rule.BEGINTAG, rule.ENDTAG};
}

std::optional<std::string_view> find_field_value(int engineId, int field, std::string_view segment,
                                                 FieldRuleTexts texts) {
  std::string_view begin = texts.begin;
  std::size_t p = ekel_Find(segment, begin);
  if (p == std::string_view::npos) return std::nullopt;

  if (uses_second_occurrence(engineId, field)) {
    const std::size_t second = find_from(segment, p + begin.size(), begin);
    if (second != std::string_view::npos) p = second;
    if (engineId == kEngineQQMicroblog && field == 4) p = p >= 15 ? p - 15 : 0;
  }
  if (engineId == kEngineOldNews4 && field == 3) {
    begin = ">";
    p = find_from(segment, p, begin);
  } else if (engineId == kEngineOldNews5 && field == 4) {
    begin = "&nbsp;";
    p = find_from(segment, p, begin);
  }
  if (p == std::string_view::npos) return std::nullopt;

  const std::size_t start = p + begin.size();
  const std::size_t end = find_from(segment, start, texts.end);
  if (end == std::string_view::npos) return std::nullopt;
  return segment.substr(start, end - start);
}

std::string clean_field_value(std::string_view raw) {
  const std::string_view value = without_attribute_tail(raw);
  if (value.find('&') != std::string_view::npos) {
    // Entities are removed from the text between the tags, where removals may join into new ones.
    const std::string text =
        nli_replace_with_string(nli_replace_with_string(HtmToTxt(value), "&nbsp;", ""), "&quot;", "");
    return collapsed_white_space(text);
  }
  // Without entities, tags and white space go in one pass: the runs of bytes between them are
  // copied whole, one blank where white space stood between two of them. Same result as removing
  // the tags first, then collapsing the white space, with one string built instead of two.
  std::string out;
  out.reserve(value.size());
  bool blankBefore = false;
  std::size_t pos = 0;
  while (pos < value.size()) {
    const char c = value[pos];
    if (c == '<') {
      const std::size_t close = value.find('>', pos + 1);
      if (close == std::string_view::npos) break;  // an unclosed tag drops the rest
      pos = close + 1;
    } else if (is_blank(c)) {
      blankBefore = true;
      ++pos;
    } else {
      std::size_t end = pos + 1;
      while (end < value.size() && value[end] != '<' && !is_blank(value[end])) ++end;
      if (blankBefore && !out.empty()) out += ' ';
      blankBefore = false;
      out.append(value, pos, end - pos);
      pos = end;
    }
  }
  return out;
}

std::string_view without_attribute_tail(std::string_view raw) {
  const std::size_t close = raw.find('>');
  if (close == std::string_view::npos) return raw;
  const std::size_t open = raw.find('<');
  if (open != std::string_view::npos && open < close) return raw;
  std::size_t last = close;
  while (last > 0 && is_blank(raw[last - 1])) --last;
  if (last == 0 || (raw[last - 1] != '"' && raw[last - 1] != '\'')) return raw;
  return raw.substr(close + 1);
}

std::string collapsed_white_space(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    std::size_t end = i;
    while (end < text.size() && !is_blank(text[end])) ++end;
    if (end == i) break;
    // Runs of non-blank bytes are copied whole, one blank between them.
    if (!out.empty()) out += ' ';
    out.append(text.data() + i, end - i);
    i = end;
  }
  return out;
}

}  // namespace lorvik::collector
