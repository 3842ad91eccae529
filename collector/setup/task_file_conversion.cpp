#include "setup/task_file_conversion.h"

#include <cstdlib>
#include <string>

#include "platform/console.h"
#include "platform/encoding.h"
#include "platform/filesystem.h"

namespace lorvik::collector {

namespace {

[[noreturn]] void fail(const std::string& message) {
  platform::console_write(message);
  platform::wait_for_key();
  std::exit(1);
}

}  // namespace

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

}  // namespace lorvik::collector
