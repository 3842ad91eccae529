#include "util/pattern_match.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "platform/console.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kLongestStoredMatch = 499;
// Room for the whole match and 9 captured substrings.
constexpr uint32_t kOffsetPairs = 10;

struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};

}  // namespace

CompiledPattern::CompiledPattern(std::string_view pattern) {
  int errorCode = 0;
  PCRE2_SIZE errorOffset = 0;
  code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), 0, &errorCode,
                        &errorOffset, nullptr);
  if (!code_) {
    PCRE2_UCHAR message[256];
    if (pcre2_get_error_message(errorCode, message, sizeof message) < 0) message[0] = 0;
    platform::console_printf("PCRE compilation failed at offset %d: %s\n", static_cast<int>(errorOffset),
                             reinterpret_cast<const char*>(message));
  }
}

CompiledPattern::~CompiledPattern() { pcre2_code_free(code_); }

int CompiledPattern::match_all(std::string_view text, int count, std::vector<std::string>& matches) const {
  if (!code_ || count <= 0) return 0;
  std::unique_ptr<pcre2_match_data, MatchDataDeleter> data(pcre2_match_data_create(kOffsetPairs, nullptr));
  if (!data) return 0;
  const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
  int stored = 0;
  PCRE2_SIZE start = 0;
  while (stored < count && start <= text.size()) {
    const int rc = pcre2_match(code_, subject, text.size(), start, 0, data.get(), nullptr);
    if (rc < 0) break;  // no further match, or a matching error
    if (rc == 0) {
      platform::console_printf("ovector only has room for %d captured substrings\n",
                               static_cast<int>(kOffsetPairs) - 1);
    }
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data.get());
    const PCRE2_SIZE begin = ovector[0];
    const PCRE2_SIZE end = ovector[1];
    if (end < begin) break;  // \K tricks can report such a match; nothing sensible to store
    if (end - begin <= kLongestStoredMatch) {
      matches.emplace_back(text.substr(begin, end - begin));
      matches.back().push_back('\n');
      ++stored;
    }
    // An empty match would be found again at the same place: move on by one byte.
    start = end == begin ? end + 1 : end;
  }
  return stored;
}

int RegularExpressionMatch(const char* pattern, std::string_view text, int count,
                           std::vector<std::string>& matches) {
  if (!pattern) return 0;
  const CompiledPattern compiled(pattern);
  return compiled.match_all(text, count, matches);
}

}  // namespace lorvik::collector
