#include "char_class_table.h"

#include <cstdio>
#include <memory>

#include "text_lines.h"
#include "word_dictionary.h"

namespace lorvik::twe {

namespace {
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
constexpr size_t kFragmentLineChars = 99;
}  // namespace

CharClassTable CharClassTable::load(const std::string& classPath, const std::string& fragmentPath) {
  CharClassTable table;
  if (std::unique_ptr<std::FILE, FileCloser> file(std::fopen(classPath.c_str(), "rb")); !file) {
    std::printf("Can't open the file: %s\n", classPath.c_str());
  } else {
    std::vector<uint8_t> flags(kCharCodes);
    if (std::fread(flags.data(), 1, flags.size(), file.get()) != flags.size()) {
      std::printf("The filesize of '%s' is incorrect.\n", classPath.c_str());
    } else {
      table.flags_ = std::move(flags);
    }
  }

  std::unique_ptr<std::FILE, FileCloser> fragments(std::fopen(fragmentPath.c_str(), "rb"));
  if (!fragments) {
    std::printf("Can't open the file: %s\n", fragmentPath.c_str());
    return table;
  }
  for_each_line(fragments.get(), kFragmentLineChars, [&table](std::string_view line) {
    const auto tokens = split_tokens(line, 1);
    if (!tokens.empty()) table.fragments_.emplace(tokens[0]);
  });
  return table;
}

bool CharClassTable::contains_forbidden_fragment(std::string_view text) const {
  for (const std::string& fragment : fragments_) {
    if (text.find(fragment) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace lorvik::twe
