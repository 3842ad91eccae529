#include "platform/gbk_table.h"

#include <iconv.h>
#include <string.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace lorvik::platform {
namespace {

constexpr unsigned kFirstLead = 0x81, kLastLead = 0xFE;
constexpr unsigned kFirstTrail = 0x40, kLastTrail = 0xFE;
constexpr unsigned kTrails = kLastTrail - kFirstTrail + 1;
constexpr unsigned kCodes = (kLastLead - kFirstLead + 1) * kTrails;

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

uint32_t read_utf32be(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The code point of every two-byte code (0 where the converter refuses the code) and of the
// single byte 0x80, filled by converting all of them in one pass. Left unusable when the
// converter cannot be opened or answers in a way the table cannot hold (a code turned into
// more or less than one code point).
class GbkTable {
 public:
  explicit GbkTable(const char* charset) : charset_(charset), codePoints_(kCodes, 0) {
    iconv_t cd = iconv_open("UTF-32BE", charset);
    if (cd == kNoConverter) return;
    usable_ = fill_two_byte_codes(cd) && fill_euro(cd);
    iconv_close(cd);
  }

  bool serves(const char* charset) const { return usable_ && strcasecmp(charset, charset_.c_str()) == 0; }
  uint32_t euro() const { return euro_; }
  uint32_t code_point(unsigned lead, unsigned trail) const {
    return codePoints_[(lead - kFirstLead) * kTrails + (trail - kFirstTrail)];
  }

 private:
  bool fill_two_byte_codes(iconv_t cd) {
    std::vector<char> codes;
    codes.reserve(2 * kCodes);
    for (unsigned lead = kFirstLead; lead <= kLastLead; ++lead) {
      for (unsigned trail = kFirstTrail; trail <= kLastTrail; ++trail) {
        codes.push_back(static_cast<char>(lead));
        codes.push_back(static_cast<char>(trail));
      }
    }
    std::vector<unsigned char> points(4 * kCodes);
    char* in = codes.data();
    std::size_t inLeft = codes.size();
    std::size_t next = 0;  // index of the next code to be converted
    while (inLeft > 0) {
      char* out = reinterpret_cast<char*>(points.data());
      std::size_t outLeft = points.size();
      const std::size_t before = inLeft;
      const std::size_t rc = iconv(cd, &in, &inLeft, &out, &outLeft);
      const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
      const std::size_t consumed = before - inLeft;
      const std::size_t produced = points.size() - outLeft;
      if (consumed % 2 != 0 || produced != 2 * consumed) return false;
      for (std::size_t k = 0; k < consumed / 2; ++k) codePoints_[next + k] = read_utf32be(&points[4 * k]);
      next += consumed / 2;
      if (error == 0) break;
      if (error != EILSEQ && error != EINVAL) return false;
      // A code the converter refuses keeps 0; the pass goes on after it.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      in += 2;
      inLeft -= 2;
      ++next;
    }
    return next == kCodes;
  }

  bool fill_euro(iconv_t cd) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char byte = static_cast<char>(0x80);
    char* in = &byte;
    std::size_t inLeft = 1;
    unsigned char point[8];
    char* out = reinterpret_cast<char*>(point);
    std::size_t outLeft = sizeof point;
    if (iconv(cd, &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) return true;  // no euro
    if (sizeof point - outLeft != 4) return false;
    euro_ = read_utf32be(point);
    return true;
  }

  std::string charset_;
  std::vector<uint32_t> codePoints_;
  uint32_t euro_ = 0;
  bool usable_ = false;
};

char* put_utf8(uint32_t cp, char* p) {
  if (cp < 0x80) {
    *p++ = static_cast<char>(cp);
  } else if (cp < 0x800) {
    *p++ = static_cast<char>(0xC0 | (cp >> 6));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    *p++ = static_cast<char>(0xE0 | (cp >> 12));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    *p++ = static_cast<char>(0xF0 | (cp >> 18));
    *p++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    *p++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    *p++ = static_cast<char>(0x80 | (cp & 0x3F));
  }
  return p;
}

}  // namespace

bool append_gbk_as_utf8(const char* charset, std::string_view gbk, std::string& out) {
  static const GbkTable table(charset);
  if (!table.serves(charset)) return false;
  const std::size_t start = out.size();
  // No character grows by more than three times its bytes (the euro sign: 1 byte, 3 in UTF-8).
  out.resize(start + 3 * gbk.size());
  char* p = out.data() + start;
  const auto* s = reinterpret_cast<const unsigned char*>(gbk.data());
  const std::size_t n = gbk.size();
  for (std::size_t i = 0; i < n;) {
    const unsigned c = s[i];
    uint32_t cp = 0;
    if (c < 0x80) {
      *p++ = static_cast<char>(c);
      ++i;
      continue;
    }
    if (c == 0x80) {
      cp = table.euro();
      ++i;
    } else if (c <= kLastLead && i + 1 < n && s[i + 1] >= kFirstTrail && s[i + 1] <= kLastTrail) {
      cp = table.code_point(c, s[i + 1]);
      i += 2;
    }
    if (cp == 0) {
      out.resize(start);
      return false;
    }
    p = put_utf8(cp, p);
  }
  out.resize(static_cast<std::size_t>(p - out.data()));
  return true;
}

}  // namespace lorvik::platform
