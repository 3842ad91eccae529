// The title: the text of the "title" element, replaced by the first h1-h3 heading that is
// at least 62.5 % as long (a heading that is much shorter is a section name, not the title).
#include "PageDocument.h"

namespace lorvik::shp {

const std::string& PageDocument::title() {
  if (!titleCache.empty()) return titleCache;
  bool titleSeen = false;
  bool headingSeen = false;
  for (const TextNode& node : textNodes) {
    if (node.tagIndex < 0) continue;
    const HtmlTag& tag = *tags[static_cast<size_t>(node.tagIndex)];
    if (tag.isEnd) continue;
    if (tag.name == "title") {
      if (!titleSeen) {
        titleCache = node.text;
        titleSeen = true;
      }
    } else if (tag.name == "h1" || tag.name == "h2" || tag.name == "h3") {
      if (!headingSeen &&
          static_cast<double>(node.text.size()) >= 0.625 * static_cast<double>(titleCache.size())) {
        titleCache = node.text;
        headingSeen = true;
      }
    }
    if (titleSeen && headingSeen) break;
  }
  return titleCache;
}

}  // namespace lorvik::shp
