/*
 * Joins the paragraph text of the nodes that are not styled away.
 */
#include "full_page_text.h"

#include <string_view>

#include "ascii_text.h"
#include "paragraph_text.h"

namespace lorvik::shp {

const std::string& full_text(PageDocument& document) {
  if (!document.fullText.empty()) return document.fullText;
  std::string text;
  for (size_t i = 0; i < document.textNodes.size(); ++i) {
    const int32_t t = document.textNodes[i].tagIndex;
    // Text before the first tag carries -1: no tag can hide it, so it is kept.
    if (t >= 0) {
      if (static_cast<size_t>(t) >= document.tags.size()) continue;
      // Text styled away is not visible text.
      const std::string_view raw = document.tags[static_cast<size_t>(t)]->raw;
      if (contains_ignoring_spaces(raw, "display:none") || contains_ignoring_spaces(raw, "font-size:0px"))
        continue;
    }
    text += paragraphText(document, i);
  }
  collapse_spaces(text);
  // Stored only after the loop, so an exception on the way leaves no partial text cached.
  document.fullText = std::move(text);
  return document.fullText;
}

}  // namespace lorvik::shp
