#include "util/escape_decoding.h"

#include <array>
#include <cstdint>

#include "platform/encoding.h"
#include "util/string_helpers.h"

namespace lorvik::collector {

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// GBK form of one UTF-16 code unit, converted once per unit and remembered: a microblog page
// holds thousands of escapes of a few hundred characters.
class CodeUnitTable {
 public:
  // Writes the unit's bytes, or "--" when it has none.
  void append(uint16_t unit, std::string& out) {
    uint32_t& entry = table_[unit];
    if (entry == kUnknown) entry = convert(unit);
    if (entry == kNoForm) {
      out += "--";
      return;
    }
    const int length = static_cast<int>(entry >> 16);
    out += static_cast<char>((entry >> 8) & 0xFF);
    if (length == 2) out += static_cast<char>(entry & 0xFF);
  }

 private:
  static constexpr uint32_t kUnknown = 0;
  static constexpr uint32_t kNoForm = 0xFFFFFFFFu;

  static uint32_t convert(uint16_t unit) {
    // Every unit but U+0000 is converted: a zero high or low byte is an ordinary part of
    // characters such as U+4E00 and of the ASCII range.
    if (unit == 0) return kNoForm;
    const unsigned char high = static_cast<unsigned char>(unit >> 8);
    const unsigned char low = static_cast<unsigned char>(unit & 0xFF);
    const char bytes[2] = {static_cast<char>(high), static_cast<char>(low)};
    std::string gbk;
    if (!platform::convert_charset("UTF-16BE", "GBK", std::string_view(bytes, 2), gbk) || gbk.empty())
      return kNoForm;
    // The converter writes "?" for a character that GBK lacks; the unit itself is never "?".
    if (gbk == "?") return kNoForm;
    const uint32_t first = static_cast<unsigned char>(gbk[0]);
    if (gbk.size() == 1) return (1u << 16) | (first << 8);
    return (2u << 16) | (first << 8) | static_cast<unsigned char>(gbk[1]);
  }

  std::array<uint32_t, 65536> table_{};
};

}  // namespace

std::string unescape_slashes(std::string_view text) { return nli_replace_with_string(text, "\\/", "/"); }

std::string decode_unicode_escapes(std::string_view input) {
  static CodeUnitTable units;
  if (input.find("\\u") == std::string_view::npos && input.find("&#x") == std::string_view::npos)
    return std::string(input);
  const std::string text = nli_replace_with_string(input, "\\u", "&#x");
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (i + 7 <= text.size() && text.compare(i, 3, "&#x") == 0) {
      int unit = 0;
      bool hex = true;
      for (std::size_t k = 3; k < 7 && hex; ++k) {
        const int v = hex_value(text[i + k]);
        hex = v >= 0;
        unit = unit * 16 + v;
      }
      if (hex) {
        units.append(static_cast<uint16_t>(unit), out);
        i += 7;
        continue;
      }
    }
    out += text[i++];
  }
  return out;
}

}  // namespace lorvik::collector
