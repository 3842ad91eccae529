// Outside text as a file name: the cleaned name holds no separator, no control character and no
// lead byte on its own that could join what follows, and a path component never leaves its folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gbk_char.h"
#include "util/string_helpers.h"

using namespace lorvik::collector;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string name = normalfilename(text);
  for (std::size_t i = 0; i < name.size();) {
    const auto c = static_cast<unsigned char>(name[i]);
    const std::size_t length = lorvik::gbk::char_length(name, i);
    if (length == 2) {
      // A two-byte character ends in a byte that can end a GBK character.
      const auto trail = static_cast<unsigned char>(name[i + 1]);
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) __builtin_trap();
    } else {
      // No lead byte is left on its own, no control character, no separator.
      if (lorvik::gbk::is_lead_byte(c) || c < 0x20 || c == 0x7F) __builtin_trap();
      if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
          c == '|')
        __builtin_trap();
    }
    i += length;
  }
  // Cleaning is idempotent.
  if (normalfilename(name) != name) __builtin_trap();
  const std::string component = file_name_component(text);
  if (component.empty() || component.find_first_not_of('.') == std::string::npos) __builtin_trap();
  return 0;
}
