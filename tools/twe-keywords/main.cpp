// twe-keywords: prints the keywords (text, weight, occurrences) and the fingerprint of text
// files, GBK or UTF-8, in the terminal's encoding.
//
//   twe-keywords [-n COUNT] FILE...
//
// The library reads ./dict/; when the current folder has none, the program folder's or the
// installed one is used.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LorvikTWE.h"
#include "platform/console.h"
#include "platform/encoding.h"
#include "program_options.h"
#include "user_folder.h"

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

// The library opens its dictionaries relative to the current folder: the current folder's
// dict/, else the one beside this program (the build tree's app/), else the installed one
// (<prefix>/share/lorvik/dict).
void EnterDictionaryFolder() {
  std::error_code error;
  if (std::filesystem::exists("dict/chngbk.dct", error)) return;
  const std::filesystem::path own = lorvik::userfolder::program_dir();
  if (std::filesystem::exists(own / "dict/chngbk.dct", error)) {
    std::filesystem::current_path(own, error);
    return;
  }
  const std::filesystem::path shipped = lorvik::userfolder::shipped_data_dir(own);
  if (!shipped.empty()) std::filesystem::current_path(shipped, error);
}

}  // namespace

int main(int argc, char** argv) {
  long long count = 10;
  std::vector<std::string> names;
  lorvik::ProgramOptions options(
      "twe-keywords",
      "Prints the keywords (text, weight, occurrences) and the fingerprint of text "
      "files,\nGBK or UTF-8, through libLorvikTWE.");
  options.number("-n", "COUNT", "keywords per file (default 10)", 1, 1000, count);
  options.operands("FILE...", 1, static_cast<std::size_t>(-1), names);
  if (auto exitCode = options.parse(argc, argv)) return *exitCode;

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
    KeywordRecord* records = Lorvik_TWE_Perform(input.gbk.c_str(), static_cast<int>(count), &n);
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
