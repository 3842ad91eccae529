// One text node taking part in the main-text selection, with what the selection thinks it is.
#pragma once

#include <cstdint>

namespace lorvik::shp {

// Candidate kinds. Nothing assigns kFixedNotMain; every step that promotes leaves it alone.
enum BlockKind : int32_t { kPlainText = 0, kLinkText = 1, kFixedNotMain = 2, kMainText = 3 };

struct BlockCandidate {
  int32_t node = 0;  // index into the document's text nodes
  int32_t kind = kPlainText;
};

}  // namespace lorvik::shp
