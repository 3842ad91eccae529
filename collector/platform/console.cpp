#include "platform/console.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/encoding.h"

namespace lorvik::platform {
namespace {

// True when the terminal expects GBK bytes as they are (a GBK or GB18030 locale).
bool terminal_is_gbk() {
  static const bool gbk = [] {
    std::setlocale(LC_CTYPE, "");
    const char* codeset = nl_langinfo(CODESET);
    return codeset &&
           (std::strstr(codeset, "GBK") || std::strstr(codeset, "GB18030") || std::strstr(codeset, "GB2312"));
  }();
  return gbk;
}

}  // namespace

std::string to_terminal(std::string_view gbkText) {
  return terminal_is_gbk() ? std::string(gbkText) : gbk_to_utf8(gbkText);
}

std::string without_control_characters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Byte by byte: a real GBK character never holds a byte below 0x40 (its trail byte is 0x40..0xFE).
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F) continue;
    out += c;
  }
  return out;
}

void console_write(std::string_view gbkText) {
  const std::string text = to_terminal(without_control_characters(gbkText));
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void console_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int needed = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (needed > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    console_write(std::string_view(buffer.data(), static_cast<std::size_t>(needed)));
  }
  va_end(args);
}

void wait_for_key() {
  char byte;
  // One byte of standard input; end of input (or an error) returns at once.
  while (::read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {}
}

}  // namespace lorvik::platform
