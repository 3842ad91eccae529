// A search query as the demo engine reads it: GBK words separated by blanks, with an optional
// "site:HOST" word restricting the results to links that contain HOST.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorvik::demo {

// Longest query text (bytes) that the engine keeps; the rest is cut at a character boundary,
// so links built from the query stay well inside the collector's 500-byte link limit.
inline constexpr std::size_t kMaxQueryBytes = 180;
// Longest site text kept from a "site:" word.
inline constexpr std::size_t kMaxSiteBytes = 80;

struct DemoQuery {
  std::string text;                // the query as received (GBK), cut to kMaxQueryBytes
  std::string site;                // HOST of a "site:HOST" word, empty when none
  std::vector<std::string> words;  // the other words, in order
};

// Splits at ASCII blanks and the ideographic space (GBK A1 A1); "site:" is matched without regard
// to letter case; only the first site word counts, later ones are dropped.
DemoQuery parse_query(std::string_view gbkQuery);

// The words joined for a headline: directly when both neighbours are Chinese, else with a blank.
// A query without words gives the fallback text.
std::string joined_words(const DemoQuery& query, const std::string& fallback);

}  // namespace lorvik::demo
