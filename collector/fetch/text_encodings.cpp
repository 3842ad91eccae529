#include "fetch/text_encodings.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/encoding.h"
#include "platform/filesystem.h"

namespace lorvik::collector {

namespace {

// "gb2312" cannot encode characters such as 镕 or 喆 that GBK pages carry; GBK is its superset.
// "utf-16" code units come high byte first without a byte-order mark; glibc would read them
// in the machine's order.
const char* charset_name(const char* name) {
  if (strcasecmp(name, "gb2312") == 0) return "GBK";
  if (strcasecmp(name, "utf-16") == 0) return "UTF-16BE";
  return name;
}

}  // namespace

int code_convert(const char* from_charset, const char* to_charset, std::string_view in, std::string& out,
                 std::size_t outSize) {
  const bool ok = platform::convert_charset(charset_name(from_charset), charset_name(to_charset), in, out);
  if (out.size() > outSize) out.resize(outSize);
  return ok ? 0 : -1;
}

int u2g(std::string_view in, std::string& out, std::size_t outSize) {
  return code_convert("utf-8", "gb2312", in, out, outSize);
}

int g2u(std::string_view in, std::string& out, std::size_t outSize) {
  return code_convert("gb2312", "utf-8", in, out, outSize);
}

std::string utf8togb2312(std::string_view utf8) { return platform::utf8_to_gbk(utf8); }

}  // namespace lorvik::collector
