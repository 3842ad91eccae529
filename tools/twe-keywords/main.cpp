// twe-keywords: prints the keywords (text, weight, occurrences) and the fingerprint of text
// files in the terminal's encoding. The files are GBK unless --encoding names another
// character set (UTF-8, GB18030, ...); they are converted to GBK before the library sees them.
//
//   twe-keywords [-n COUNT] [--encoding CHARSET] FILE...
//
// The library reads ./dict/; when the current folder has none, the program folder's or the
// installed one is used.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The library opens its dictionaries relative to the current folder: the current folder's
// dict/, else the one beside this program (the build tree's app/), else the installed one
// (<prefix>/share/lorvik/dict).
void enter_dictionary_folder() {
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
  std::string encoding = "GBK";
  std::vector<std::string> names;
  lorvik::ProgramOptions options(
      "twe-keywords",
      "Prints the keywords (text, weight, occurrences) and the fingerprint of GBK text "
      "files\nthrough libLorvikTWE.");
  options.number("-n", "COUNT", "keywords per file (default 10)", 1, 1000, count);
  options.value("--encoding", "CHARSET", "character set of the files (default GBK; UTF-8, GB18030, ...)",
                encoding);
  options.operands("FILE...", 1, static_cast<std::size_t>(-1), names);
  if (auto exitCode = options.parse(argc, argv)) return *exitCode;
  for (char& c : encoding) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string probe;
  if (encoding.empty() || !lorvik::platform::convert_charset(encoding.c_str(), "GBK", "", probe)) {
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
