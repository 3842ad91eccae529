// twe-keywords: prints the keywords (text, weight, occurrences) and the fingerprint of text
// files in the terminal's encoding. The files are GBK unless --encoding names another
// character set (UTF-8, GB18030, ...); they are converted to GBK before the library sees them.
//
//   twe-keywords [-n COUNT] [--encoding CHARSET] FILE...
//
// The library reads ./dict/; when the current folder has none, the program folder's is used.
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LorvikTWE.h"
#include "platform/console.h"
#include "platform/encoding.h"

namespace {

struct InputFile {
  std::string name;
  std::string gbk;
  std::string problem;  // why the file gives no keywords, when it gives none
};

// GBK text is taken as it is (a GBK file may well happen to be valid UTF-8 too, so the encoding
// is never guessed); any other encoding is converted.
InputFile read_input(const std::string& name, const std::string& encoding) {
  InputFile input;
  input.name = name;
  std::error_code error;
  std::ifstream in(name, std::ios::binary);
  if (!in || std::filesystem::is_directory(name, error)) {
    input.problem = "cannot read the file";
    return input;
  }
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    input.problem = "cannot read the file";
    return input;
  }
  if (encoding == "GBK" || bytes.empty()) {
    input.gbk = bytes;
  } else if (!lorvik::platform::convert_charset(encoding.c_str(), "GBK", bytes, input.gbk)) {
    input.problem = "the file is not " + encoding + " text";
  }
  return input;
}

// The library opens its dictionaries relative to the current folder.
void enter_dictionary_folder() {
  std::error_code error;
  if (std::filesystem::exists("dict/chngbk.dct", error)) return;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) std::filesystem::current_path(program.parent_path(), error);
}

}  // namespace

int main(int argc, char** argv) {
  int count = 10;
  std::string encoding = "GBK";
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-n" && i + 1 < argc) {
      count = std::atoi(argv[++i]);
    } else if (arg == "--encoding" && i + 1 < argc) {
      encoding = argv[++i];
    } else {
      names.push_back(arg);
    }
  }
  if (names.empty() || count < 1 || encoding.empty()) {
    std::fprintf(stderr, "usage: twe-keywords [-n COUNT] [--encoding CHARSET] FILE...\n");
    return 2;
  }
  for (char& c : encoding) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string probe;
  if (!lorvik::platform::convert_charset(encoding.c_str(), "GBK", "", probe)) {
    std::fprintf(stderr, "twe-keywords: unknown encoding %s\n", encoding.c_str());
    return 2;
  }

  // Files are read before the folder may change, so relative names keep their meaning.
  std::vector<InputFile> inputs;
  for (const std::string& name : names) inputs.push_back(read_input(name, encoding));
  enter_dictionary_folder();
  if (!Lorvik_TWE_Init()) return 1;

  auto show = [](const std::string& gbk) { return lorvik::platform::to_terminal(gbk); };
  int status = 0;
  for (const InputFile& input : inputs) {
    std::printf("%s\n", input.name.c_str());
    if (!input.problem.empty()) {
      std::printf("  %s\n", input.problem.c_str());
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
