#include "user_files.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "text_lines.h"

namespace lorvik::twe {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
constexpr size_t kUserLineChars = 1023;

// The weight column as a decimal number; anything that is not a finite number counts as 0,
// so a stray "nan" or "inf" cannot upset the ordering of keywords.
double parse_weight(std::string_view token) {
  const std::string text(token);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || !std::isfinite(value)) return 0.0;
  return value;
}
}  // namespace

void load_user_dictionary(const std::string& path, UserDictionary& dict) {
  dict.clear();
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) {
    std::printf("Can't open the file: %s", path.c_str());
    return;
  }
  for_each_line(file.get(), kUserLineChars, [&dict](std::string_view line) {
    const auto tokens = split_tokens(line, 2);
    if (tokens.size() == 2) dict.emplace(std::string(tokens[0]), parse_weight(tokens[1]));
  });
}

void load_stop_words(const std::string& path, StopWordSet& stops) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "r"));
  if (!file) {
    const int error = errno;
    std::printf("[Warning] Can't open the file: %s, %s\n", path.c_str(), std::strerror(error));
    return;
  }
  stops.clear();
  for_each_line(file.get(), kUserLineChars, [&stops](std::string_view line) {
    const auto tokens = split_tokens(line, 1);
    if (!tokens.empty()) stops.emplace(tokens[0]);
  });
}

}  // namespace lorvik::twe
