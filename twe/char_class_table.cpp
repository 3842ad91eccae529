/*
 * Loads the character flags and the forbidden fragments, and searches text for the fragments. load
 * collects the first token of each fragment line in a set, and index_fragments then turns the
 * sorted list into one range per first byte, which contains_forbidden_fragment walks. A fragment
 * file that cannot be opened leaves all ranges empty, so the search finds nothing.
 */
#include "char_class_table.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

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
    // Read into a local first, so that a short file leaves flags_ empty rather than partly filled.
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
  // The set drops repeats and sorts by unsigned bytes, the order the ranges in firstStart_ depend
  // on.
  std::set<std::string> unique;  // no token is empty
  for_each_line(fragments.get(), kFragmentLineChars, [&unique](std::string_view line) {
    const auto tokens = split_tokens(line, 1);
    if (!tokens.empty()) unique.emplace(tokens[0]);
  });
  table.fragments_.assign(unique.begin(), unique.end());
  table.index_fragments();
  return table;
}

// Counts each first byte one slot up, then adds the counts up. Two fragments beginning with byte 5
// and one with byte 7 give firstStart_[5] = 0, [6] = 2, [7] = 2 and [8] = 3. It must run once, on
// zeroed counts.
void CharClassTable::index_fragments() {
  for (const std::string& fragment : fragments_) ++firstStart_[static_cast<unsigned char>(fragment[0]) + 1];
  for (size_t b = 1; b < firstStart_.size(); ++b) firstStart_[b] += firstStart_[b - 1];
}

bool CharClassTable::contains_forbidden_fragment(std::string_view text) const {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto first = static_cast<unsigned char>(text[i]);
    for (uint32_t k = firstStart_[first]; k < firstStart_[first + 1]; ++k) {
      const std::string& fragment = fragments_[k];
      if (fragment.size() <= text.size() - i &&
          std::memcmp(text.data() + i, fragment.data(), fragment.size()) == 0)
        return true;
    }
  }
  return false;
}

}  // namespace lorvik::twe
