// twe-keywords: prints the keywords (text, weight, occurrences) and the fingerprint of text
// files, GBK or UTF-8, in the terminal's encoding.
//
//   twe-keywords [-n COUNT] FILE...
//
// The library reads ./dict/; when the current folder has none, the program folder's is used.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LorvikTWE.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace {

struct InputFile {
  std::string name;
  std::string gbk;
  bool readable = false;
};

InputFile ReadInput(const std::string& name) {
  InputFile input;
  input.name = name;
  std::ifstream in(name, std::ios::binary);
  if (!in) return input;
  std::ostringstream all;
  all << in.rdbuf();
  const std::string bytes = all.str();
  // A UTF-8 file is converted; anything else is taken as GBK.
  std::string converted;
  input.gbk = lorvik::platform::convert_charset("UTF-8", "GBK", bytes, converted) ? converted : bytes;
  input.readable = true;
  return input;
}

// The library opens its dictionaries relative to the current folder.
void EnterDictionaryFolder() {
  std::error_code error;
  if (std::filesystem::exists("dict/chngbk.dct", error)) return;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) std::filesystem::current_path(program.parent_path(), error);
}

}  // namespace

int main(int argc, char** argv) {
  int count = 10;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-n" && i + 1 < argc) {
      count = std::atoi(argv[++i]);
    } else {
      names.push_back(arg);
    }
  }
  if (names.empty() || count < 1) {
    std::fprintf(stderr, "usage: twe-keywords [-n COUNT] FILE...\n");
    return 2;
  }

  // Files are read before the folder may change, so relative names keep their meaning.
  std::vector<InputFile> inputs;
  for (const std::string& name : names) inputs.push_back(ReadInput(name));
  EnterDictionaryFolder();
  if (!Lorvik_TWE_Init()) return 1;

  auto show = [](const std::string& gbk) { return lorvik::platform::to_terminal(gbk); };
  int status = 0;
  for (const InputFile& input : inputs) {
    std::printf("%s\n", input.name.c_str());
    if (!input.readable) {
      std::printf("  cannot read the file\n");
      status = 1;
      continue;
    }
    int n = 0;
    KeywordRecord* records = Lorvik_TWE_Perform(input.gbk.c_str(), count, &n);
    if (!records) {
      std::printf("  no result\n");
      status = 1;
      continue;
    }
    for (int i = 0; i < n; ++i) {
      std::printf("  %2d  %s  %.6f  %d\n", i + 1, show(records[i].text).c_str(), records[i].weight,
                  records[i].occurrences);
    }
    std::printf("  fingerprint %d\n", Lorvik_TWE_Finger2(records, n));
    Lorvik_TWE_Free(records);
  }
  Lorvik_TWE_Exit();
  return status;
}
