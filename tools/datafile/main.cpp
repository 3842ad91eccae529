// Prepares a shipped data file for the program folder: converts it from UTF-8 to GBK and/or
// scrambles it with the data-file key.
//   lorvik-datafile [--to-gbk] [--scramble KEYHEX] INPUT OUTPUT
#include <cstdio>
#include <string>
#include <vector>

#include "engine/dofile.h"
#include "platform/encoding.h"
#include "program_options.h"

namespace {

bool read_all(const char* path, std::string& out) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  char buffer[65536];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, got);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool write_all(const char* path, const std::string& data) {
  std::FILE* f = std::fopen(path, "wb");
  if (!f) return false;
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool toGbk = false;
  std::string keyHex;
  std::vector<std::string> files;
  lorvik::ProgramOptions options(
      "lorvik-datafile",
      "Prepares a shipped data file for the program folder: converts it from UTF-8 to "
      "GBK\nand/or scrambles it with the data-file key.");
  options.flag("--to-gbk", "convert from UTF-8 to GBK", toGbk);
  options.value("--scramble", "KEYHEX", "scramble with this key (32 hex digits)", keyHex);
  options.operands("INPUT OUTPUT", 2, 2, files);
  if (auto exitCode = options.parse(argc, argv)) return *exitCode;
  const char* input = files[0].c_str();
  const char* output = files[1].c_str();
  std::string data;
  if (!read_all(input, data)) {
    std::fprintf(stderr, "cannot read %s\n", input);
    return 1;
  }
  if (toGbk) {
    std::string gbk;
    if (!platform::convert_charset("UTF-8", "GBK", data, gbk)) {
      std::fprintf(stderr, "%s is not valid UTF-8\n", input);
      return 1;
    }
    data = gbk;
  }
  if (!keyHex.empty()) scramble_bytes(data, key_from_hex(keyHex));
  if (!write_all(output, data)) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return 1;
  }
  return 0;
}
