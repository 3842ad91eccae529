/*
 * Walks the text one whole character at a time, so a wanted code never matches across two
 * neighbouring characters.
 */
#include "gbk_text.h"

namespace lorvik::shp {

size_t find_first_char_of(std::string_view text, std::initializer_list<uint32_t> codes) {
  for (size_t pos = 0; pos < text.size(); pos += gbk::char_length(text, pos)) {
    const uint32_t code = gbk::char_code(text, pos);
    for (uint32_t wanted : codes) {
      if (code == wanted) return pos;
    }
  }
  return std::string_view::npos;
}

}  // namespace lorvik::shp
