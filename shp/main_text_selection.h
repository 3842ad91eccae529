// The main text of a page: the article body, chosen by link density. Every text node after
// the body tag is a candidate, scored by the share of link texts in a window of its
// neighbours; body text is long and has few links around it, while menus, link lists and
// footers are short link texts. The chosen nodes are joined with paragraph breaks.
#pragma once

#include <string>

#include "page_document.h"

namespace lorvik::shp {

// The main text, cached in the document once non-empty; the whole-page text when the page
// has no body tag in the first half of its tags; empty when no text qualifies. Sets
// mainFirstNode and mainLastNode only when the computation completes: a computation that
// fails (out of memory) leaves them at -2, "not computed".
const std::string& main_text(PageDocument& document);

}  // namespace lorvik::shp
