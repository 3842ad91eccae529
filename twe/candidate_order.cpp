#include "candidate_order.h"

#include <algorithm>
#include <bit>

#include "gbk_text.h"

namespace lorvik::twe {

namespace {

// A text as the similarity test reads it: its character codes, its byte length and a 64-bit
// set of the codes it holds (two texts without a common bit share no character).
struct CodeSpan {
  uint32_t begin = 0;
  uint32_t count = 0;
  size_t bytes = 0;
  uint64_t mask = 0;
};

uint64_t code_bit(int code) { return uint64_t{1} << ((static_cast<uint32_t>(code) * 2654435761u) >> 26); }

CodeSpan append_codes(std::string_view text, std::vector<int32_t>& codes) {
  CodeSpan span;
  span.begin = static_cast<uint32_t>(codes.size());
  span.bytes = text.size();
  for (size_t pos = 0; pos < text.size();) {
    const GbkChar ch = read_gbk_char(text.data(), text.size(), pos);
    pos += static_cast<size_t>(ch.length);
    codes.push_back(ch.code);
    span.mask |= code_bit(ch.code);
  }
  span.count = static_cast<uint32_t>(codes.size()) - span.begin;
  return span;
}

// Walks the characters of the shorter text in order with a mark in the longer one that stays on
// the character it last found; contained when hits / characters - threshold > 1e-8.
bool span_contained_in(const CodeSpan& longer, const CodeSpan& shorter, const std::vector<int32_t>& codes,
                       double threshold) {
  if (longer.bytes < shorter.bytes) return false;
  if (shorter.count == 0) return false;
  // Each bit of the shorter text that the longer lacks stands for at least one character that
  // finds no hit: where even the rest could not reach the threshold, the walk is not needed.
  const auto missing = static_cast<uint32_t>(std::popcount(shorter.mask & ~longer.mask));
  const uint32_t reachable = shorter.count > missing ? shorter.count - missing : 0;
  if (!(static_cast<double>(reachable) / static_cast<double>(shorter.count) - threshold > 1e-8)) return false;
  size_t hits = 0;
  if ((longer.mask & shorter.mask) != 0) {
    const int32_t* l = codes.data() + longer.begin;
    const int32_t* s = codes.data() + shorter.begin;
    size_t mark = 0;
    for (uint32_t i = 0; i < shorter.count; ++i) {
      for (size_t k = mark; k < longer.count; ++k) {
        if (l[k] == s[i]) {
          ++hits;
          mark = k;
          break;
        }
      }
    }
  }
  return static_cast<double>(hits) / static_cast<double>(shorter.count) - threshold > 1e-8;
}

}  // namespace

bool in_plain_order(const std::vector<RankedCandidate>& candidates) {
  for (size_t i = 0; i < candidates.size(); ++i) {
    const RankedCandidate& a = candidates[i];
    if (!std::isfinite(a.weight)) return false;
    if (i + 1 == candidates.size()) break;
    const RankedCandidate& b = candidates[i + 1];
    if (a.weight == b.weight) {
      if (a.occurrences < b.occurrences) return false;
    } else if (!(a.weight - b.weight >= 1e-11)) {
      // Out of order, or so close that the tolerance could link unequal weights. Rounding of a
      // difference never shrinks as the operands move apart, so gaps of 1e-11 between
      // neighbours keep every pair of unequal weights apart.
      return false;
    }
  }
  return true;
}

void sort_ranked(std::vector<RankedCandidate>& candidates) {
  if (in_plain_order(candidates)) return;
  std::stable_sort(candidates.begin(), candidates.end(), ranked_before);
}

void append_ranked(std::vector<RankedCandidate>& sorted, const std::vector<RankedCandidate>& tail) {
  if (tail.empty()) {
    sort_ranked(sorted);
    return;
  }
  // Under a strict weak ordering the stable sort of the whole is the stable merge of the two
  // sorted parts; in_plain_order of the result says whether it is one. Otherwise the sort of
  // the whole decides, as it always did.
  std::vector<RankedCandidate> sortedTail = tail;
  std::stable_sort(sortedTail.begin(), sortedTail.end(), ranked_before);
  std::vector<RankedCandidate> merged;
  merged.reserve(sorted.size() + tail.size());
  std::merge(sorted.begin(), sorted.end(), sortedTail.begin(), sortedTail.end(), std::back_inserter(merged),
             ranked_before);
  if (in_plain_order(merged)) {
    sorted.swap(merged);
    return;
  }
  sorted.insert(sorted.end(), tail.begin(), tail.end());
  std::stable_sort(sorted.begin(), sorted.end(), ranked_before);
}

void merge_ranked(std::vector<RankedCandidate>& candidates, size_t leaders, double threshold) {
  const size_t count = candidates.size();
  leaders = std::min(count, leaders);
  // Each text is read into character codes once; a swap of texts swaps their spans too. The
  // masks and merged flags sit in arrays of their own, so that the common case, two texts
  // without a character in common, costs a few instructions.
  std::vector<int32_t> codes;
  std::vector<CodeSpan> spans;
  std::vector<uint64_t> masks;
  std::vector<uint8_t> merged;
  spans.reserve(count);
  masks.reserve(count);
  merged.reserve(count);
  for (const RankedCandidate& candidate : candidates) {
    spans.push_back(append_codes(candidate.view(), codes));
    masks.push_back(spans.back().mask);
    merged.push_back(candidate.merged ? 1 : 0);
  }
  // Two texts without a common character give no hits; whether that counts as contained
  // depends on the threshold alone (0 / n - threshold is -threshold).
  const bool containedWithoutHits = -threshold > 1e-8;
  for (size_t p = 0; p < leaders; ++p) {
    if (merged[p]) continue;
    for (size_t r = 0; r < count; ++r) {
      if (!containedWithoutHits) {
        // Step over the texts without a character in common with the leader in a tight loop.
        const uint64_t mask = masks[p];
        while (r < count && (masks[r] & mask) == 0) ++r;
        if (r == count) break;
      }
      if (r == p) continue;
      if (!merged[r] && span_contained_in(spans[p], spans[r], codes, threshold)) {
        merged[r] = 1;
      } else if (!merged[p] && span_contained_in(spans[r], spans[p], codes, threshold)) {
        RankedCandidate& leader = candidates[p];
        RankedCandidate& other = candidates[r];
        if (merged[r]) {
          merged[p] = 1;
        } else {
          std::swap(leader.text, other.text);
          std::swap(leader.length, other.length);
          std::swap(spans[p], spans[r]);
          std::swap(masks[p], masks[r]);
          leader.occurrences = other.occurrences;
          leader.weight = std::max(leader.weight, other.weight);
          merged[r] = 1;
        }
      }
    }
  }
  for (size_t i = 0; i < count; ++i) candidates[i].merged = merged[i] != 0;
  sort_ranked(candidates);
}

bool ranked_contained_in(std::string_view longer, std::string_view shorter, double threshold) {
  std::vector<int32_t> codes;
  const CodeSpan l = append_codes(longer, codes);
  const CodeSpan s = append_codes(shorter, codes);
  return span_contained_in(l, s, codes, threshold);
}

}  // namespace lorvik::twe
