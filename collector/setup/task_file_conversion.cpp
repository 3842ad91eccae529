#include "setup/task_file_conversion.h"

#include <strings.h>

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

// The encoding the XML declaration on the first line names ("" when none is named).
std::string declared_encoding(std::string_view firstLine) {
  if (firstLine.substr(0, 5) != "<?xml") return {};
  const std::size_t key = firstLine.find("encoding");
  if (key == std::string_view::npos) return {};
  const std::size_t quote = firstLine.find_first_of("\"'", key);
  if (quote == std::string_view::npos) return {};
  const std::size_t end = firstLine.find(firstLine[quote], quote + 1);
  if (end == std::string_view::npos) return {};
  return std::string(firstLine.substr(quote + 1, end - quote - 1));
}

// The names under which a GBK file declares itself; GB2312 files saved by hand hold GBK
// characters too, so their bytes are taken as they are.
bool is_gbk_name(const std::string& name) {
  for (const char* gbkName : {"GBK", "GB2312", "CP936", "X-GBK", "WINDOWS-936", "MS936"})
    if (strcasecmp(name.c_str(), gbkName) == 0) return true;
  return false;
}

bool is_utf8_name(const std::string& name) {
  return name.empty() || strcasecmp(name.c_str(), "UTF-8") == 0 || strcasecmp(name.c_str(), "UTF8") == 0;
}

// The task list's lines after the declaration, in GBK.
std::string body_in_gbk(const std::string& in_name, const std::string& encoding, std::string_view body) {
  if (is_utf8_name(encoding)) return platform::utf8_to_gbk(body);
  if (is_gbk_name(encoding)) return std::string(body);
  std::string converted;
  if (!platform::convert_charset(encoding.c_str(), "GBK", body, converted))
    platform::console_printf("%s: the text is not %s throughout; it is read up to the first fault.\n",
                             in_name.c_str(), encoding.c_str());
  return converted;
}

}  // namespace

void fileutf8togb2312(const std::string& in_name, const std::string& out_name) {
  std::string text, error;
  if (!platform::read_file(in_name, text, error))
    fail("cannot open  fileutf8togb2312 " + in_name + ".\n" + in_name + ": " + error + "\n");

  // The declaration replaces the file's own first line; no line end follows it, so the second
  // input line continues the first output line.
  std::string converted = platform::utf8_to_gbk("<?xml version=\"1.0\" standalone=\"yes\"?>");
  std::size_t firstLineEnd = text.find('\n');
  if (firstLineEnd != std::string::npos) {
    // Whole lines are converted, so a character is never split between two pieces. The task
    // manager writes UTF-8; a list saved by hand may declare another encoding.
    const std::string encoding = declared_encoding(std::string_view(text).substr(0, firstLineEnd));
    converted += body_in_gbk(in_name, encoding, std::string_view(text).substr(firstLineEnd + 1));
  }
  if (!platform::write_file_atomically(out_name, converted)) fail("cannot open or create out-file.\n");
}

}  // namespace lorvik::collector
