#include "title_extraction.h"

#include "fault_injection.h"

namespace lorvik::shp {

const std::string& title(PageDocument& document) {
  if (!document.title.empty()) return document.title;
  // Built aside and stored only when complete, so that running out of memory part-way
  // leaves no half-chosen title in the cache.
  std::string found;
  bool titleSeen = false;
  bool headingSeen = false;
  for (const TextNode& node : document.textNodes) {
    if (node.tagIndex < 0) continue;
    const HtmlTag& tag = *document.tags[static_cast<size_t>(node.tagIndex)];
    if (tag.isEnd) continue;
    if (tag.name == "title") {
      if (!titleSeen) {
        found = node.text;
        titleSeen = true;
      }
    } else if (tag.name == "h1" || tag.name == "h2" || tag.name == "h3") {
      if (!headingSeen &&
          static_cast<double>(node.text.size()) >= 0.625 * static_cast<double>(found.size())) {
        found = node.text;
        headingSeen = true;
      }
    }
    computation_fault_point();
    if (titleSeen && headingSeen) break;
  }
  document.title = std::move(found);
  return document.title;
}

}  // namespace lorvik::shp
