// Per-character class flags (ccfgbk.dat) and forbidden phrase fragments (cwfgbk.dat) used by
// the phrase finder.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace twe {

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
  static CharClassTable Load(const std::string& classPath, const std::string& fragmentPath);

  bool HasFlags() const { return !flags_.empty(); }
  bool Is(int code, CharClassBit bit) const {
    if (flags_.empty() || code < 0 || code > 0xFFFF) return false;
    return (flags_[static_cast<size_t>(code)] & bit) != 0;
  }
  bool IsSeparator(int code) const { return Is(code, kSeparatorChar); }
  bool IsNonPhrase(int code) const { return Is(code, kNonPhraseChar); }
  bool CannotBegin(int code) const { return Is(code, kCannotBeginPhrase); }
  bool CannotEnd(int code) const { return Is(code, kCannotEndPhrase); }

  // Whether any forbidden fragment occurs in text as a substring.
  bool ContainsForbiddenFragment(std::string_view text) const;
  const std::set<std::string>& Fragments() const { return fragments_; }

 private:
  std::vector<uint8_t> flags_;
  std::set<std::string> fragments_;
};

}  // namespace twe
