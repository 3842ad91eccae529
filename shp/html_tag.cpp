/*
 * Turns tag text into a record with a name, an end flag and, from the first lookup on, an
 * attribute map. One constructor reads the name from the text itself, the other two are given it.
 * All leave nameEnd just past the name, or 0 when there is none, and attribute parsing starts from
 * there.
 */
#include "html_tag.h"

#include "ascii_text.h"
#include "gbk_char.h"

namespace lorvik::shp {

HtmlTag::HtmlTag(std::string rawText) : ownedRaw_(std::move(rawText)) {
  // The view has to be taken from the member after the move, because it must point into the string
  // the record keeps.
  raw = ownedRaw_;
  length = static_cast<int32_t>(raw.size());
  size_t nameStart = raw.size();
  if (raw.size() > 2 && raw[0] == '<') {
    isEnd = raw[1] == '/' ? 1 : 0;
    nameStart = isEnd ? 2 : 1;
  }
  if (nameStart < raw.size() && is_ascii_letter(raw[nameStart])) {
    size_t end = nameStart;
    while (end < raw.size() && (is_ascii_letter(raw[end]) || is_ascii_digit(raw[end]))) {
      name.push_back(ascii_lower(raw[end]));
      ++end;
    }
    nameEnd = static_cast<int32_t>(end);
  }
}

HtmlTag::HtmlTag(std::string rawText, std::string_view lowerName, size_t nameStart)
    : HtmlTag(std::string_view(), lowerName, nameStart) {
  // The delegated constructor ran on an empty view, so raw and length are set again once the text
  // is in place.
  ownedRaw_ = std::move(rawText);
  raw = ownedRaw_;
  length = static_cast<int32_t>(raw.size());
}

HtmlTag::HtmlTag(std::string_view rawInPage, std::string_view lowerName, size_t nameStart)
    : raw(rawInPage), name(lowerName) {
  length = static_cast<int32_t>(raw.size());
  // A start tag's name begins at 1, after '<', and an end tag's at 2, after the slash, so the
  // position alone tells them apart.
  isEnd = nameStart == 2 ? 1 : 0;
  nameEnd = name.empty() ? 0 : static_cast<int32_t>(nameStart + name.size());
}

const std::string& HtmlTag::attribute(std::string_view attributeName) {
  // Static because a reference to it is returned and has to outlive the call.
  static const std::string none = "none";
  if (!attributesParsed_) {
    parse_attributes();
    attributesParsed_ = true;
  }
  auto found = attributes.find(attributeName);
  return found == attributes.end() ? none : found->second;
}

// Reads key=value pairs from nameEnd on: for a tag "a" followed by href="x" target=_blank it
// stores href as x and target as _blank. Pairs stored before an early return stay in the map.
void HtmlTag::parse_attributes() {
  const size_t end = raw.size();
  size_t pos = static_cast<size_t>(nameEnd);
  while (pos < end) {
    while (pos < end && !is_ascii_letter(raw[pos]) && !is_ascii_digit(raw[pos])) ++pos;
    if (pos >= end) return;

    std::string key;
    while (pos < end && raw[pos] != '=') {
      if (!is_ascii_blank(raw[pos])) key.push_back(ascii_lower(raw[pos]));
      ++pos;
    }
    if (pos >= end) return;  // no '=' left: the rest holds no value
    ++pos;
    while (pos < end && is_ascii_blank(raw[pos])) ++pos;
    if (pos >= end || raw[pos] == '<' || raw[pos] == '>') return;

    std::string value;
    bool closed = false;
    if (raw[pos] == '"' || raw[pos] == '\'') {
      const char quote = raw[pos++];
      while (pos < end) {
        const char c = raw[pos];
        // A two-byte GBK character is taken whole, so that its second byte is never read as
        // an escape; a quote always closes the value, whatever byte comes before it.
        if (gbk::char_length(raw, pos) == 2 && raw[pos + 1] != quote) {
          value.push_back(c);
          if (raw[pos + 1] != '\r' && raw[pos + 1] != '\n') value.push_back(raw[pos + 1]);
          pos += 2;
          continue;
        }
        if (c == '\\' && pos + 1 < end && raw[pos + 1] == quote) {
          value.push_back(quote);
          pos += 2;
          continue;
        }
        if (c == quote) {
          closed = true;
          ++pos;
          break;
        }
        if (c != '\r' && c != '\n') value.push_back(c);
        ++pos;
      }
    } else {
      while (pos < end && !is_ascii_blank(raw[pos]) && raw[pos] != '<' && raw[pos] != '>') {
        value.push_back(raw[pos++]);
      }
      // An unquoted value counts only if a blank or an angle bracket ends it.
      closed = pos < end;
    }
    if (!closed) return;  // value cut off by the end of the tag text
    // When a key is repeated, the last value wins.
    attributes.insert_or_assign(std::move(key), std::move(value));
  }
}

}  // namespace lorvik::shp
