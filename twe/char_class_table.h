// Per-character class flags (ccfgbk.dat) and forbidden phrase fragments (cwfgbk.dat) used by
// the phrase finder.
#pragma once

#include <array>
#include <cstdint>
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
  bool is(int code, CharClassBit bit) const { return (flags_of(code) & bit) != 0; }
  // All class bits of a character (0 without a class file or outside the codes).
  uint8_t flags_of(int code) const {
    if (flags_.empty() || code < 0 || code > 0xFFFF) return 0;
    return flags_[static_cast<size_t>(code)];
  }
  bool is_separator(int code) const { return is(code, kSeparatorChar); }
  bool is_non_phrase(int code) const { return is(code, kNonPhraseChar); }
  bool cannot_begin(int code) const { return is(code, kCannotBeginPhrase); }
  bool cannot_end(int code) const { return is(code, kCannotEndPhrase); }

  // Whether any forbidden fragment occurs in text as a substring (of bytes). One pass over the
  // text: at each byte only the fragments that begin with it are compared.
  bool contains_forbidden_fragment(std::string_view text) const;
  // The fragments, each once, in byte order (bytes compared unsigned).
  const std::vector<std::string>& fragments() const { return fragments_; }

 private:
  void index_fragments();

  std::vector<uint8_t> flags_;
  std::vector<std::string> fragments_;
  // Those of fragments_ beginning with byte b are fragments_[firstStart_[b]] ...
  // fragments_[firstStart_[b + 1] - 1]: the byte order keeps them together.
  std::array<uint32_t, 257> firstStart_{};
};

}  // namespace lorvik::twe
