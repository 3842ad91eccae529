#include "fetch/text_encodings.h"

#include <strings.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/encoding.h"
#include "platform/filesystem.h"

namespace {

constexpr std::size_t kMaxDomainLength = 999;

[[noreturn]] void fail(const std::string& message) {
  platform::console_write(message);
  platform::wait_for_key();
  std::exit(1);
}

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

std::string GetUrlDomain(std::string_view url) {
  std::string host(url);
  for (std::size_t at = host.find("http://"); at != std::string::npos; at = host.find("http://"))
    host.erase(at, 7);
  std::size_t slash = host.find('/');
  if (slash != std::string::npos) host.resize(slash);
  std::size_t blog = host.find(".blog.");
  if (blog != std::string::npos) host.erase(0, blog + 1);
  if (host.size() > kMaxDomainLength) host.resize(kMaxDomainLength);
  return host;
}

void fileutf8togb2312(const std::string& in_name, const std::string& out_name) {
  std::string text;
  if (!platform::read_file(in_name, text)) fail("cannot open  fileutf8togb2312 " + in_name + ".\n");

  // The declaration replaces the file's own first line; no line end follows it, so the second
  // input line continues the first output line.
  std::string converted = platform::utf8_to_gbk("<?xml version=\"1.0\" standalone=\"yes\"?>");
  std::size_t firstLineEnd = text.find('\n');
  if (firstLineEnd != std::string::npos) {
    // Whole lines are converted, so a character is never split between two pieces.
    converted += platform::utf8_to_gbk(std::string_view(text).substr(firstLineEnd + 1));
  }
  if (!platform::write_file_atomically(out_name, converted)) fail("cannot open or create out-file.\n");
}
