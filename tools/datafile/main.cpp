// Prepares a shipped data file for the program folder: converts it from UTF-8 to GBK and/or
// scrambles it with the data-file key.
//   lorvik-datafile [--to-gbk] [--scramble KEYHEX] [--owner-only] INPUT OUTPUT
// --owner-only lays the output out readable by its owner only (files that hold logins).
#include <cstdio>
#include <string>
#include <vector>

#include "setup/dofile.h"
#include "platform/encoding.h"
#include "platform/filesystem.h"
#include "program_options.h"

namespace lorvik::datafile {

// The whole tool; main only hands over its arguments.
int run(int argc, char** argv) {
  bool toGbk = false;
  bool ownerOnly = false;
  std::string keyHex;
  std::vector<std::string> files;
  lorvik::ProgramOptions options(
      "lorvik-datafile",
      "Prepares a shipped data file for the program folder: converts it from UTF-8 to "
      "GBK\nand/or scrambles it with the data-file key.");
  options.flag("--to-gbk", "convert from UTF-8 to GBK", toGbk);
  options.flag("--owner-only", "readable by its owner only (files that hold logins)", ownerOnly);
  options.value("--scramble", "KEYHEX", "scramble with this key (32 hex digits)", keyHex);
  options.operands("INPUT OUTPUT", 2, 2, files);
  if (auto exitCode = options.parse(argc, argv)) return *exitCode;
  const char* input = files[0].c_str();
  const char* output = files[1].c_str();
  std::string data;
  if (!platform::read_file(input, data)) {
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
  if (!keyHex.empty()) collector::scramble_bytes(data, collector::key_from_hex(keyHex));
  if (!platform::write_file_atomically(
          output, data, ownerOnly ? platform::FileMode::kOwnerOnly : platform::FileMode::kDefault)) {
    std::fprintf(stderr, "cannot write %s\n", output);
    return 1;
  }
  return 0;
}

}  // namespace lorvik::datafile

int main(int argc, char** argv) { return lorvik::datafile::run(argc, argv); }
