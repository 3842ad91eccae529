// Prepares a shipped data file for the program folder: converts it from UTF-8 to GBK and/or
// scrambles it with the data-file key.
//   lorvik-datafile [--to-gbk] [--scramble KEYHEX] [--owner-only] INPUT OUTPUT
// --owner-only lays the output out readable by its owner only (files that hold logins).
#include <cstdio>
#include <cstring>
#include <string>

#include "setup/dofile.h"
#include "platform/encoding.h"
#include "platform/filesystem.h"

namespace lorvik::datafile {

// The whole tool; main only hands over its arguments.
int run(int argc, char** argv) {
  bool toGbk = false;
  bool ownerOnly = false;
  const char* keyHex = nullptr;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (std::strcmp(argv[i], "--to-gbk") == 0) {
      toGbk = true;
    } else if (std::strcmp(argv[i], "--owner-only") == 0) {
      ownerOnly = true;
    } else if (std::strcmp(argv[i], "--scramble") == 0 && i + 1 < argc) {
      keyHex = argv[++i];
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (argc - i != 2) {
    std::fprintf(stderr,
                 "usage: lorvik-datafile [--to-gbk] [--scramble KEYHEX] [--owner-only] INPUT OUTPUT\n");
    return 2;
  }
  std::string data;
  if (!platform::read_file(argv[i], data)) {
    std::fprintf(stderr, "cannot read %s\n", argv[i]);
    return 1;
  }
  if (toGbk) {
    std::string gbk;
    if (!platform::convert_charset("UTF-8", "GBK", data, gbk)) {
      std::fprintf(stderr, "%s is not valid UTF-8\n", argv[i]);
      return 1;
    }
    data = gbk;
  }
  if (keyHex) collector::scramble_bytes(data, collector::key_from_hex(keyHex));
  if (!platform::write_file_atomically(
          argv[i + 1], data, ownerOnly ? platform::FileMode::kOwnerOnly : platform::FileMode::kDefault)) {
    std::fprintf(stderr, "cannot write %s\n", argv[i + 1]);
    return 1;
  }
  return 0;
}

}  // namespace lorvik::datafile

int main(int argc, char** argv) { return lorvik::datafile::run(argc, argv); }
