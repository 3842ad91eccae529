// Helpers of the keyword-library tests: temporary folders, GBK literals, and a tiny
// dictionary written by the real dictionary builder from a handful of words with known df.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace lorvik::twe {

// Test literals are written in UTF-8 and converted here; characters without a GBK form become '?'.
std::string to_gbk(const std::string& utf8);
std::string to_utf8(const std::string& gbk);

// A fresh folder removed again with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void write_file(const std::filesystem::path& path, const std::string& bytes);
std::string read_file(const std::filesystem::path& path);

struct TinyWord {
  const char* text;  // UTF-8
  const char* pos;   // part-of-speech tag
  int df;            // 0: no IDF line, so the builder's default applies
};

// The tiny test dictionary's words.
const std::vector<TinyWord>& tiny_words();
inline constexpr int64_t kTinyTotal = 1088899;

// Runs twe-dictbuild on the tiny lists; writes the five files into dictDir. Returns its exit status.
int build_tiny_dictionary(const std::filesystem::path& dictDir);
// Runs twe-dictbuild with the given arguments and returns its exit status.
int run_dict_builder(const std::vector<std::string>& args);

// A program's exit status (-1 when it could not be started or did not exit) and its output.
struct ProgramRun {
  int status = -1;
  std::string out;
  std::string err;
};
// Runs a program with the given arguments and extra NAME=value environment entries.
ProgramRun run_program(const std::vector<std::string>& args, const std::vector<std::string>& environment);

// The real dictionary the build wrote into the program folder.
std::filesystem::path real_dict_dir();

}  // namespace lorvik::twe
