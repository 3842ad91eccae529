#include "platform/encoding.h"

#include <iconv.h>
#include <strings.h>

#include <cerrno>
#include <string>

namespace platform {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Length of the valid source character at the front of in (1..4), or 0 when the bytes there
// are not a character of the source charset.
std::size_t valid_char_length(const char* from, std::string_view in) {
  iconv_t probe = iconv_open("UTF-32BE", from);
  if (probe == kNoConverter) return 0;
  std::size_t found = 0;
  for (std::size_t len = 1; len <= 4 && len <= in.size() && !found; ++len) {
    iconv(probe, nullptr, nullptr, nullptr, nullptr);
    char* p = const_cast<char*>(in.data());
    std::size_t pl = len;
    char tmp[16];
    char* tp = tmp;
    std::size_t tl = sizeof tmp;
    if (iconv(probe, &p, &pl, &tp, &tl) != static_cast<std::size_t>(-1) && pl == 0) found = len;
  }
  iconv_close(probe);
  return found;
}

// One pass through iconv. A character the target lacks is replaced; a malformed byte is
// replaced by "?" when lenient, else ends the conversion with false.
bool convert(const char* from, const char* to, std::string_view in, std::string& out, bool lenient) {
  out.clear();
  iconv_t cd = iconv_open(to, from);
  if (cd == kNoConverter) return false;
  const bool toUtf16 = strncasecmp(to, "UTF-16", 6) == 0;

  bool ok = true;
  char* inPtr = const_cast<char*>(in.data());
  std::size_t inLeft = in.size();
  out.reserve(in.size() + in.size() / 2);
  char chunk[16384];
  while (inLeft > 0) {
    char* outPtr = chunk;
    std::size_t outLeft = sizeof chunk;
    std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    out.append(chunk, sizeof chunk - outLeft);
    if (rc != static_cast<std::size_t>(-1) || errno == E2BIG) continue;

    std::size_t charLen = valid_char_length(from, std::string_view(inPtr, inLeft));
    if (charLen > 0) {
      // A real character without a form in the target charset.
      if (!toUtf16) out += '?';
      inPtr += charLen;
      inLeft -= charLen;
    } else if (lenient) {
      out += '?';
      ++inPtr;
      --inLeft;
    } else {
      ok = false;
      break;
    }
  }
  char* outPtr = chunk;
  std::size_t outLeft = sizeof chunk;
  iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
  out.append(chunk, sizeof chunk - outLeft);
  iconv_close(cd);
  return ok;
}

}  // namespace

bool convert_charset(const char* from, const char* to, std::string_view in, std::string& out) {
  return convert(from, to, in, out, false);
}

std::string gbk_to_utf8(std::string_view gbk) {
  std::string out;
  convert("GBK", "UTF-8", gbk, out, true);
  return out;
}

std::string utf8_to_gbk(std::string_view utf8) {
  std::string out;
  convert("UTF-8", "GBK", utf8, out, true);
  return out;
}

}  // namespace platform
