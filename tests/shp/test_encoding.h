// Tests write their Chinese texts in UTF-8 and convert them to the library's GBK and back.
// The library's tests keep this small converter of their own instead of the collector's: they
// must not link the collector, and the real-page floors were measured with this conversion
// (a character without a form in the target is dropped, not written as '?').
#pragma once

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace lorvik::shp {

inline std::string convert_encoding(std::string_view text, const char* to, const char* from) {
  iconv_t handle = iconv_open(to, from);
  if (handle == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open failed");
  std::string out(text.size() * 4 + 16, '\0');
  auto* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* outPtr = out.data();
  size_t outLeft = out.size();
  // Characters without a form in the target are dropped; the rest is converted.
  while (inLeft > 0) {
    if (iconv(handle, &in, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1)) break;
    ++in;
    --inLeft;
  }
  iconv_close(handle);
  out.resize(out.size() - outLeft);
  return out;
}

inline std::string to_gbk(std::string_view utf8) { return convert_encoding(utf8, "GBK", "UTF-8"); }
inline std::string to_utf8(std::string_view gbkText) { return convert_encoding(gbkText, "UTF-8", "GBK"); }

}  // namespace lorvik::shp
