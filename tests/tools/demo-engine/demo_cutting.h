// Cuts demo engine pages the way the collector cuts result pages: the item separator and the
// nine begin/end texts are read from the shipped engine files, so the tests follow the rules.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace lorvik::demo {

struct EngineTags {
  std::string separator;                                    // CYCLETAG, GBK
  std::vector<std::pair<std::string, std::string>> fields;  // BEGINTAG/ENDTAG per field, GBK
};

// From data/engine.xml and data/enginerule.xml of the source tree (engine id 9).
const EngineTags& demo_engine_tags();

// One entry per item segment: the nine field values (empty when a field is not found), cleaned
// of tags, "&nbsp;" and "&quot;".
std::vector<std::vector<std::string>> cut_items(const std::string& page);

// Field positions.
enum Field { kLink = 0, kTitle, kSummary, kSource, kTime, kSameLink, kClicks, kReplies, kSameCount };

}  // namespace lorvik::demo
