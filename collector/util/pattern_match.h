// PCRE2 matching of GBK text in byte mode (no UTF mode: GBK bytes are not UTF-8).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct pcre2_real_code_8;

namespace lorvik::collector {

// A pattern compiled once and matched many times. A pattern that does not compile prints
// "PCRE compilation failed at offset %d: %s\n" and never matches.
class CompiledPattern {
 public:
  explicit CompiledPattern(std::string_view pattern);
  ~CompiledPattern();
  CompiledPattern(const CompiledPattern&) = delete;
  CompiledPattern& operator=(const CompiledPattern&) = delete;

  bool ok() const { return code_ != nullptr; }
  // Stores up to count matches into matches (each as its text followed by "\n"), searching
  // each time from where the previous match ended; a match of 500 bytes or more is passed over
  // and not counted. Answers the number stored.
  int match_all(std::string_view text, int count, std::vector<std::string>& matches) const;

 private:
  pcre2_real_code_8* code_ = nullptr;
};

// Compiles the pattern (no options) and runs CompiledPattern::match_all.
int RegularExpressionMatch(const char* pattern, std::string_view text, int count,
                           std::vector<std::string>& matches);

}  // namespace lorvik::collector
