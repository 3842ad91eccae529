#include "paragraph_text.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace lorvik::shp {

namespace {

// CR, LF and two ideographic spaces.
constexpr std::string_view kParagraphPrefix = "\r\n\xA1\xA1\xA1\xA1";

constexpr std::array<std::string_view, 14> kParagraphBreakTags = {
    "br", "p", "hr", "li", "dt", "dd", "td", "option", "input", "textarea", "h1", "h2", "h3", "div"};

bool is_paragraph_break(const std::string& name) {
  return std::find(kParagraphBreakTags.begin(), kParagraphBreakTags.end(), name) != kParagraphBreakTags.end();
}

}  // namespace

std::string paragraphText(PageDocument& document, size_t nodeIndex) {
  const TextNode& node = document.textNodes[nodeIndex];
  std::string_view text = node.text;
  while (text.size() >= 2) {
    const auto first = static_cast<unsigned char>(text[0]);
    const auto second = static_cast<unsigned char>(text[1]);
    if (!((first == 0xA1 && second == 0xA1) || (first == 0xA0 && second == 0xA3))) break;
    text.remove_prefix(2);
  }
  if (nodeIndex > 0 && node.tagIndex >= 0) {
    const auto& tags = document.tags;
    const int32_t from = document.textNodes[nodeIndex - 1].tagIndex + 1;
    for (int32_t t = std::max(from, 0); t <= node.tagIndex && t < static_cast<int32_t>(tags.size()); ++t) {
      HtmlTag& tag = *tags[static_cast<size_t>(t)];
      // Hidden form fields are invisible: they do not start a paragraph.
      if (tag.name == "input" && tag.attribute("type") == "hidden") continue;
      if (is_paragraph_break(tag.name)) {
        std::string prefixed;
        prefixed.reserve(kParagraphPrefix.size() + text.size());
        prefixed.append(kParagraphPrefix).append(text);
        return prefixed;
      }
    }
  }
  return std::string(text);
}

}  // namespace lorvik::shp
