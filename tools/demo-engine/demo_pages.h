// The GBK pages of the demo engine: result pages, repost lists, article pages, "not found".
#pragma once

#include <ctime>
#include <optional>
#include <string>

#include "demo_items.h"

namespace lorvik::demo {

// /s: the result page `page` of a query (GBK) in the title or full-text field. A page outside the
// query's pages is a complete page that says nothing was found and holds no item.
std::string result_page(const DemoSettings& settings, const std::string& query, bool fullField, int page,
                        std::time_t now);

// /same?id=<token>: the reposts of the item, in the result item format; nullopt for a bad token.
std::optional<std::string> repost_page(const DemoSettings& settings, const std::string& token,
                                       std::time_t now);

// /a/<token>.html (row 0) or the repost ?r=<row>: the article; nullopt for a bad token.
std::optional<std::string> article_page(const DemoSettings& settings, const std::string& token, int row,
                                        std::time_t now);

// Any other address.
std::string not_found_page();

}  // namespace lorvik::demo
