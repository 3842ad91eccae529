#include "demo_query.h"

#include "gbk_char.h"

namespace lorvik::demo {

namespace {

bool is_blank_at(std::string_view text, std::size_t pos, std::size_t& len) {
  unsigned char c = static_cast<unsigned char>(text[pos]);
  len = gbk::char_length(text, pos);
  if (len == 1) return c == ' ' || c == '\t' || c == '\r' || c == '\n';
  return c == 0xA1 && static_cast<unsigned char>(text[pos + 1]) == 0xA1;
}

bool starts_with_site(std::string_view word) {
  static constexpr std::string_view kSite = "site:";
  if (word.size() < kSite.size()) return false;
  for (std::size_t i = 0; i < kSite.size(); ++i) {
    char c = word[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != kSite[i]) return false;
  }
  return true;
}

// Cuts text to at most maxBytes without splitting a GBK character.
std::string cut_at_char(std::string_view text, std::size_t maxBytes) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t len = gbk::char_length(text, pos);
    if (pos + len > maxBytes) break;
    pos += len;
  }
  return std::string(text.substr(0, pos));
}

bool last_char_is_wide(std::string_view text) {
  std::size_t len = 0;
  for (std::size_t pos = 0; pos < text.size(); pos += len) len = gbk::char_length(text, pos);
  return len == 2;
}

}  // namespace

DemoQuery parse_query(std::string_view gbkQuery) {
  DemoQuery query;
  query.text = cut_at_char(gbkQuery, kMaxQueryBytes);
  std::string_view text = query.text;
  std::string word;
  bool siteSeen = false;
  auto finish_word = [&]() {
    if (word.empty()) return;
    if (starts_with_site(word)) {
      if (!siteSeen) query.site = cut_at_char(std::string_view(word).substr(5), kMaxSiteBytes);
      siteSeen = true;
    } else {
      query.words.push_back(word);
    }
    word.clear();
  };
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t len = 0;
    if (is_blank_at(text, pos, len)) {
      finish_word();
    } else {
      word.append(text.substr(pos, len));
    }
    pos += len;
  }
  finish_word();
  return query;
}

std::string joined_words(const DemoQuery& query, const std::string& fallback) {
  if (query.words.empty()) return fallback;
  std::string joined;
  for (const std::string& word : query.words) {
    bool chineseJoin = last_char_is_wide(joined) && gbk::char_length(word, 0) == 2;
    if (!joined.empty() && !chineseJoin) joined += ' ';
    joined += word;
  }
  return joined;
}

}  // namespace lorvik::demo
