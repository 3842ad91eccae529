// A run of visible text of a page, as the tokenizer cuts it.
#pragma once

#include <cstdint>
#include <string>

namespace lorvik::shp {

// The text (GBK bytes) and the index of the last tag before it (-1: before every tag).
struct TextNode {
  std::string text;
  int32_t tagIndex = -1;
};

}  // namespace lorvik::shp
