// One text node's text as it goes into a joined text: full-width blanks at its start removed,
// and the paragraph prefix (CR, LF, two ideographic spaces) in front when a paragraph-break
// tag lies between it and the node before.
#pragma once

#include <cstddef>
#include <string>

#include "page_document.h"

namespace lorvik::shp {

std::string paragraphText(PageDocument& document, size_t nodeIndex);

}  // namespace lorvik::shp
