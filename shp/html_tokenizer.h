// One pass over the page bytes that yields the flat list of structural tags and the runs of
// visible text between them. Script, style and comment bodies are dropped; inline tags
// (font, b, strong, ...) are dropped so that the text on both sides forms one run.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "html_tag.h"
#include "text_node.h"

namespace lorvik::shp {

// Appends to tags and textNodes (both expected empty). Pages of 3 bytes or less give nothing.
// The tags' raw texts point into page: it must outlive them.
void tokenize_page(std::string_view page, std::vector<std::unique_ptr<HtmlTag>>& tags,
                   std::vector<TextNode>& textNodes);

}  // namespace lorvik::shp
