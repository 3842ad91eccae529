// The visible text of the whole page, with paragraph breaks: what the main text falls back
// to when the page structure cannot be trusted. Cached in the document once non-empty.
#pragma once

#include <string>

#include "page_document.h"

namespace lorvik::shp {

const std::string& full_text(PageDocument& document);

}  // namespace lorvik::shp
