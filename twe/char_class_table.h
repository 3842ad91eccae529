// Per-character class flags (ccfgbk.dat) and forbidden phrase fragments (cwfgbk.dat) used by
// the phrase finder.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace lorvik::twe {

enum CharClassBit : uint8_t {
  kCannotEndPhrase = 1u << 4,
  kCannotBeginPhrase = 1u << 5,
  kNonPhraseChar = 1u << 6,
  kSeparatorChar = 1u << 7,
};

class CharClassTable {
 public:
  // Always gives a table; a missing or short class file leaves it without flags, a missing
  // fragment file without fragments (each prints its message on stdout).
  static CharClassTable load(const std::string& classPath, const std::string& fragmentPath);

  bool has_flags() const { return !flags_.empty(); }
  bool is(int code, CharClassBit bit) const {
    if (flags_.empty() || code < 0 || code > 0xFFFF) return false;
    return (flags_[static_cast<size_t>(code)] & bit) != 0;
  }
  bool is_separator(int code) const { return is(code, kSeparatorChar); }
  bool is_non_phrase(int code) const { return is(code, kNonPhraseChar); }
  bool cannot_begin(int code) const { return is(code, kCannotBeginPhrase); }
  bool cannot_end(int code) const { return is(code, kCannotEndPhrase); }

  // Whether any forbidden fragment occurs in text as a substring.
  bool contains_forbidden_fragment(std::string_view text) const;
  const std::set<std::string>& fragments() const { return fragments_; }

 private:
  std::vector<uint8_t> flags_;
  std::set<std::string> fragments_;
};

}  // namespace lorvik::twe
