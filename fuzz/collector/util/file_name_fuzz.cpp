// Outside text as a file name: the cleaned name holds no separator, no control character and no
// lead byte that could join a following separator, and a path component never leaves its folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "util/string_helpers.h"

using namespace lorvik::collector;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string name = normalfilename(text);
  for (std::size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) __builtin_trap();
    if (c >= 0x80) {
      // Every lead byte is followed by a byte that can end a GBK character.
      if (i + 1 >= name.size()) __builtin_trap();
      const auto trail = static_cast<unsigned char>(name[i + 1]);
      if (trail < 0x40 || trail == 0x7F || trail == 0xFF) __builtin_trap();
      ++i;
      continue;
    }
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' || c == '>' ||
        c == '|')
      __builtin_trap();
  }
  // Cleaning is idempotent.
  if (normalfilename(name) != name) __builtin_trap();
  const std::string component = file_name_component(text);
  if (component.empty() || component.find_first_not_of('.') == std::string::npos) __builtin_trap();
  return 0;
}
