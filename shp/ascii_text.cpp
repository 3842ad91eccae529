#include "ascii_text.h"

namespace lorvik::shp {

void collapse_spaces(std::string& text) {
  size_t first = text.find("  ");
  if (first == std::string::npos) return;
  size_t out = first + 1;
  bool lastWasSpace = true;
  for (size_t i = first + 2; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ') {
      if (lastWasSpace) continue;
      lastWasSpace = true;
    } else {
      lastWasSpace = false;
    }
    text[out++] = c;
  }
  text.resize(out);
}

bool contains_ignoring_spaces(std::string_view text, std::string_view needle) {
  if (needle.empty()) return true;
  // Try every start position of the spaceless text; a match may skip spaces in between.
  for (size_t start = 0; start < text.size(); ++start) {
    if (text[start] != needle[0]) continue;
    size_t pos = start;
    size_t matched = 0;
    while (pos < text.size() && matched < needle.size()) {
      if (text[pos] == ' ') {
        ++pos;
        continue;
      }
      if (text[pos] != needle[matched]) break;
      ++pos;
      ++matched;
    }
    if (matched == needle.size()) return true;
  }
  return false;
}

}  // namespace lorvik::shp
