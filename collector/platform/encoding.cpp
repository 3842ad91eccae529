#include "platform/encoding.h"

#include <iconv.h>
#include <strings.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/gbk_table.h"

namespace lorvik::platform {
namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Opening a converter costs far more than converting a short text (every file name and console
// line is converted), so each thread keeps the converters it opened; each is reset before use.
class ConverterCache {
 public:
  ~ConverterCache() {
    for (const Entry& e : entries) iconv_close(e.cd);
  }
  iconv_t get(const char* from, const char* to) {
    for (const Entry& e : entries) {
      if (e.from == from && e.to == to) {
        iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
        return e.cd;
      }
    }
    iconv_t cd = iconv_open(to, from);
    if (cd != kNoConverter) entries.push_back({from, to, cd});
    return cd;
  }

 private:
  struct Entry {
    std::string from, to;
    iconv_t cd;
  };
  std::vector<Entry> entries;
};

iconv_t converter(const char* from, const char* to) {
  thread_local ConverterCache cache;
  return cache.get(from, to);
}

bool ascii_compatible(const char* charset) {
  return strcasecmp(charset, "GBK") == 0 || strcasecmp(charset, "CP936") == 0 ||
         strcasecmp(charset, "UTF-8") == 0 || strcasecmp(charset, "GB18030") == 0;
}

// GBK as the Windows code page 936 has it: the same characters plus the euro sign at 0x80, which
// pages and hand-written lists use. Where the converter lacks that name, GBK itself.
const char* gbk_superset(const char* charset) {
  if (strcasecmp(charset, "GBK") != 0) return charset;
  static const bool available = [] {
    iconv_t probe = iconv_open("UTF-8", "CP936");
    if (probe == kNoConverter) return false;
    iconv_close(probe);
    return true;
  }();
  return available ? "CP936" : charset;
}

// Length of the valid source character at the front of in (1..4), or 0 when the bytes there
// are not a character of the source charset.
std::size_t valid_char_length(const char* from, std::string_view in) {
  iconv_t probe = converter(from, "UTF-32BE");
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
  return found;
}

// One pass through iconv. A character the target lacks is replaced; a malformed byte is
// replaced by "?" when lenient, else ends the conversion with false.
bool convert(const char* from, const char* to, std::string_view in, std::string& out, bool lenient) {
  out.clear();
  // GBK to UTF-8 (stored fields, file names, console lines) is read from the table where the
  // text is well formed; the converter decides the rest.
  if (strcasecmp(to, "UTF-8") == 0 && (strcasecmp(from, "GBK") == 0 || strcasecmp(from, "CP936") == 0) &&
      append_gbk_as_utf8(gbk_superset(from), in, out))
    return true;
  // ASCII text is the same bytes in these charsets (most links, times and file names).
  if (is_ascii(in) && ascii_compatible(from) && ascii_compatible(to)) {
    out.assign(in);
    return true;
  }
  from = gbk_superset(from);
  to = gbk_superset(to);
  iconv_t cd = converter(from, to);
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
  return ok;
}

}  // namespace

bool is_ascii(std::string_view text) {
  for (unsigned char c : text)
    if (c >= 0x80) return false;
  return true;
}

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

}  // namespace lorvik::platform
