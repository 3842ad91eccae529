#include "GbkText.h"

#include <string_view>

namespace lorvik::shp {

size_t gbkFindFirstOf(std::string_view text, std::initializer_list<uint32_t> codes) {
  for (size_t pos = 0; pos < text.size(); pos += gbkCharLength(text, pos)) {
    const uint32_t code = gbkCharCode(text, pos);
    for (uint32_t wanted : codes) {
      if (code == wanted) return pos;
    }
  }
  return std::string_view::npos;
}

}  // namespace lorvik::shp
