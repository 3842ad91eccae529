// The title of a page: the text of the "title" element, replaced by the first h1-h3 heading
// that is at least 62.5 % as long (a much shorter heading is a section name, not the title).
#pragma once

#include <string>

#include "page_document.h"

namespace lorvik::shp {

// The title, cached in the document once non-empty; empty when the page has neither.
const std::string& title(PageDocument& document);

}  // namespace lorvik::shp
