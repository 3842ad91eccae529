// The item segments of a result page: each runs from one occurrence of the item separator up to
// the byte before the next one (or to the page end), at most kSegmentLimit bytes; an empty
// segment reads as three blanks.
#pragma once

#include <algorithm>
#include <string_view>

#include "util/string_helpers.h"

namespace lorvik::collector {

constexpr std::size_t kSegmentLimit = 19998;

// Calls visit(segment) for every segment in page order; stops early when visit returns false.
template <class Visit>
void for_each_item_segment(std::string_view page, std::string_view separator, Visit visit) {
  if (separator.empty()) return;
  std::size_t start = ekel_Find(page, separator);
  while (start != std::string_view::npos) {
    const std::size_t from = start + separator.size();
    std::size_t next = std::string_view::npos;
    if (from < page.size()) {
      const std::size_t hit = ekel_Find(page.substr(from), separator);
      if (hit != std::string_view::npos) next = from + hit;
    }
    const std::size_t end = next == std::string_view::npos ? page.size() : next - 1;
    std::string_view segment = page.substr(start, std::min(end - start, kSegmentLimit));
    if (segment.empty()) segment = "   ";
    if (!visit(segment)) return;
    start = next;
  }
}

}  // namespace lorvik::collector
