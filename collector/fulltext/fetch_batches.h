// What the full-text stage's fetches share: how an item's link is fetched and how many pages
// go into one batch.
#pragma once

#include <string>
#include <string_view>

namespace lorvik::collector {

// A link as it is fetched: "http://" (the fetch adds it) and the "amp;" of "&amp;" removed.
std::string fetchable_link(std::string_view link);

// Pages fetched at once: FullTextThreadNum, 1 to 15.
std::size_t full_text_batch_size();

}  // namespace lorvik::collector
