// Keyword candidates as one extraction ranks them: small records that point at their text (a
// dictionary word in the dictionary's pool, or a phrase the call holds), so that sorting and
// merging move 32 bytes and never a string. The order is the one of ranked_before; a list
// already in that order is left alone where that is sure to give what the sort would.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lorvik::twe {

struct RankedCandidate {
  const char* text = nullptr;
  uint32_t length = 0;
  int32_t occurrences = 0;
  double weight = 0.0;
  bool merged = false;

  std::string_view view() const { return {text, length}; }
};

// Higher weight first; weights within 1e-11 by more occurrences.
inline bool ranked_before(const RankedCandidate& a, const RankedCandidate& b) {
  if (std::fabs(a.weight - b.weight) < 1e-11) return a.occurrences > b.occurrences;
  return a.weight > b.weight;
}

// Whether the list is in order with every two different weights at least 1e-11 apart (all
// finite). Then the 1e-11 tolerance only ever meets equal weights, the order is a strict weak
// ordering, and a stable sort would leave the list as it is.
bool in_plain_order(const std::vector<RankedCandidate>& candidates);

// Stable merge sort by ranked_before (the tolerance is not transitive in general, so the sort
// must not rely on it being a strict weak ordering); nothing is done to a list in plain order.
void sort_ranked(std::vector<RankedCandidate>& candidates);

// The same as appending tail to sorted (a list sort_ranked left) and sorting the whole, but
// where the result comes out in plain order by merging the two instead.
void append_ranked(std::vector<RankedCandidate>& sorted, const std::vector<RankedCandidate>& tail);

// Marks near-duplicates merged: each of the first leaders that is not merged takes in every
// candidate the similarity test finds contained in it, and gives way to one it is contained in
// (the survivor keeps the longer text, the higher weight and the longer text's occurrences).
// Then sorts.
void merge_ranked(std::vector<RankedCandidate>& candidates, size_t leaders, double threshold);

// Whether the characters of shorter appear, in order, in longer often enough.
bool ranked_contained_in(std::string_view longer, std::string_view shorter, double threshold);

}  // namespace lorvik::twe
