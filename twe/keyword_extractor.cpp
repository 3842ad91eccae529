#include "keyword_extractor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "gbk_text.h"
#include "segmenter.h"

namespace lorvik::twe {

namespace {

ExtractionFaultHook gFaultHook = nullptr;

void fault_point(const char* point) {
  if (gFaultHook) gFaultHook(point);
}

// A text as the similarity test reads it: its character codes, its byte length and a 64-bit
// set of the codes it holds (two texts without a common bit share no character).
struct CodeSpan {
  uint32_t begin = 0;
  uint32_t count = 0;
  size_t bytes = 0;
  uint64_t mask = 0;
};

uint64_t code_bit(int code) { return uint64_t{1} << ((static_cast<uint32_t>(code) * 2654435761u) >> 26); }

CodeSpan append_codes(const std::string& text, std::vector<int32_t>& codes) {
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

void set_extraction_fault_hook(ExtractionFaultHook hook) { gFaultHook = hook; }

double keyword_weight(int64_t total, int64_t df, uint32_t tf, uint32_t tokenCount, uint32_t firstPosition) {
  // Damaged dictionary values must not divide by zero or produce NaN weights.
  const int64_t denominator = std::max<int64_t>(df, 0) + 1;
  const int64_t numerator =
      total < INT64_MAX ? total + 1 : total;  // a loaded dictionary is below the maximum
  const int64_t quotient = std::max<int64_t>(numerator / denominator, 0);
  const uint32_t adjustedCount = tokenCount > 0 ? tokenCount + 1 : 1;
  return 0.8 * std::log(static_cast<double>(quotient) + 1.0) * std::log(static_cast<double>(tf) + 1.0) +
         0.2 * std::log(static_cast<double>(adjustedCount) + 1.0 - static_cast<double>(firstPosition));
}

bool candidate_before(const KeywordCandidate& a, const KeywordCandidate& b) {
  if (std::fabs(a.weight - b.weight) < 1e-11) return a.occurrences > b.occurrences;
  return a.weight > b.weight;
}

void sort_candidates(std::vector<KeywordCandidate>& candidates) {
  // The order is not a strict weak ordering (the 1e-11 tolerance is not transitive), which
  // std::sort may punish with reads outside the range; a merge sort stays within bounds. It
  // sorts small keys with the same comparison (so the same order results) and moves each
  // candidate once.
  struct Key {
    double weight;
    int32_t occurrences;
    uint32_t index;
  };
  std::vector<Key> keys;
  keys.reserve(candidates.size());
  for (size_t i = 0; i < candidates.size(); ++i) {
    keys.push_back({candidates[i].weight, candidates[i].occurrences, static_cast<uint32_t>(i)});
  }
  std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (std::fabs(a.weight - b.weight) < 1e-11) return a.occurrences > b.occurrences;
    return a.weight > b.weight;
  });
  std::vector<KeywordCandidate> sorted;
  sorted.reserve(candidates.size());
  for (const Key& key : keys) sorted.push_back(std::move(candidates[key.index]));
  candidates.swap(sorted);
}

bool is_contained_in(const std::string& longer, const std::string& shorter, double threshold) {
  std::vector<int32_t> codes;
  const CodeSpan l = append_codes(longer, codes);
  const CodeSpan s = append_codes(shorter, codes);
  return span_contained_in(l, s, codes, threshold);
}

void merge_near_duplicates(std::vector<KeywordCandidate>& candidates, double threshold) {
  const size_t count = candidates.size();
  const size_t leaders = std::min(count, KeywordExtractor::kMergeLeaders);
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
  for (const KeywordCandidate& candidate : candidates) {
    spans.push_back(append_codes(candidate.text, codes));
    masks.push_back(spans.back().mask);
    merged.push_back(candidate.merged ? 1 : 0);
  }
  // Two texts without a common character give no hits; whether that counts as contained
  // depends on the threshold alone (0 / n - threshold is -threshold).
  const bool containedWithoutHits = -threshold > 1e-8;
  for (size_t p = 0; p < leaders; ++p) {
    if (merged[p]) continue;
    for (size_t r = 0; r < count; ++r) {
      if (r == p || ((masks[p] & masks[r]) == 0 && !containedWithoutHits)) continue;
      if (!merged[r] && span_contained_in(spans[p], spans[r], codes, threshold)) {
        merged[r] = 1;
      } else if (!merged[p] && span_contained_in(spans[r], spans[p], codes, threshold)) {
        KeywordCandidate& leader = candidates[p];
        KeywordCandidate& other = candidates[r];
        if (merged[r]) {
          merged[p] = 1;
        } else {
          std::swap(leader.text, other.text);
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
  sort_candidates(candidates);
}

KeywordExtractor::WordKind KeywordExtractor::word_kind(int32_t word) {
  uint8_t& kind = wordKinds_[static_cast<size_t>(word)];
  if (kind == kUnknownWord) {
    const char* text = dict_->word_text(word);
    const bool keyword =
        text && dict_->word_length(word) > 2 && !dict_->excluded(word) && !stopWords_.count(text);
    kind = keyword ? kKeyword : kNoKeyword;
  }
  return static_cast<WordKind>(kind);
}

void KeywordExtractor::add_word_candidates(const std::vector<int32_t>& tokens,
                                           std::vector<KeywordCandidate>& candidates) {
  const auto wordCount = static_cast<size_t>(dict_->word_count());
  if (occurrences_.size() != wordCount || countsDirty_) occurrences_.assign(wordCount, 0);
  if (wordKinds_.size() != wordCount) wordKinds_.assign(wordCount, kUnknownWord);

  // Words in the order of their first token, with that token's position.
  struct FirstSeen {
    int32_t word;
    uint32_t position;
  };
  std::vector<FirstSeen> order;
  countsDirty_ = true;
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i + kAhead < tokens.size()) {
      const int32_t later = tokens[i + kAhead];
      if (later >= 0 && static_cast<size_t>(later) < wordCount)
        __builtin_prefetch(&occurrences_[static_cast<size_t>(later)]);
    }
    const int32_t word = tokens[i];
    if (word < 0 || static_cast<size_t>(word) >= wordCount) continue;
    if (occurrences_[static_cast<size_t>(word)]++ == 0) order.push_back({word, static_cast<uint32_t>(i)});
  }
  fault_point("counted");

  const auto tokenCount = static_cast<uint32_t>(tokens.size());
  candidates.reserve(order.size() + kMaxPhrases);
  for (size_t k = 0; k < order.size(); ++k) {
    if (k + 4 * kAhead < order.size()) {
      const int32_t later = order[k + 4 * kAhead].word;
      __builtin_prefetch(&wordKinds_[static_cast<size_t>(later)]);
      dict_->prefetch_word(later);
    }
    if (k + kAhead < order.size()) dict_->prefetch_text(order[k + kAhead].word);
    const FirstSeen& seen = order[k];
    const uint32_t tf = occurrences_[static_cast<size_t>(seen.word)];
    occurrences_[static_cast<size_t>(seen.word)] = 0;
    if (word_kind(seen.word) != kKeyword) continue;
    KeywordCandidate candidate;
    candidate.text.assign(dict_->word_text(seen.word), dict_->word_length(seen.word));
    candidate.occurrences = static_cast<int32_t>(tf);
    candidate.weight = keyword_weight(dict_->total(), dict_->df(seen.word), tf, tokenCount, seen.position);
    candidates.push_back(std::move(candidate));
    fault_point("word");
  }
  countsDirty_ = false;
  sort_candidates(candidates);
}

void KeywordExtractor::add_phrase_candidates(const char* text, size_t length, uint32_t tokenCount,
                                             std::vector<KeywordCandidate>& candidates) {
  std::vector<PhraseCandidate> phrases = finder_->find_phrases(text, length, true);
  fault_point("phrases");
  const size_t taken = std::min<size_t>(phrases.size(), kMaxPhrases);
  for (size_t i = 0; i < taken; ++i) {
    KeywordCandidate candidate;
    candidate.text = std::move(phrases[i].text);
    candidate.occurrences = phrases[i].occurrences;
    candidate.weight =
        keyword_weight(dict_->total(), 0, static_cast<uint32_t>(phrases[i].occurrences), tokenCount, 0);
    candidates.push_back(std::move(candidate));
  }
  sort_candidates(candidates);
}

std::vector<KeywordCandidate> KeywordExtractor::extract(const char* text, size_t length) {
  lastTokenCount_ = 0;
  std::vector<KeywordCandidate> result;
  if (!text || length == 0 || !dict_) return result;

  std::vector<KeywordCandidate> candidates;
  uint32_t tokenCount = 0;
  {
    // The tokens are released before the phrase search, which needs memory of its own.
    std::vector<int32_t> tokens;
    segment(*dict_, text, length, tokens);
    tokenCount = static_cast<uint32_t>(tokens.size());
    lastTokenCount_ = tokens.size();
    add_word_candidates(tokens, candidates);
  }
  if (phraseDiscovery_ && finder_) add_phrase_candidates(text, length, tokenCount, candidates);
  if (merging_) merge_near_duplicates(candidates, threshold_);

  if (!candidates.empty()) {
    const double best = candidates.front().weight;
    for (KeywordCandidate& candidate : candidates) candidate.weight = (candidate.weight + 2.0) / (best + 2.0);
    if (!userDict_.empty()) {
      for (KeywordCandidate& candidate : candidates) {
        const auto found = userDict_.find(candidate.text);
        if (found != userDict_.end()) candidate.weight += found->second;
      }
    }
  }
  sort_candidates(candidates);

  for (KeywordCandidate& candidate : candidates) {
    if (static_cast<int>(result.size()) >= maxKeywords_) break;
    if (candidate.merged) continue;
    result.push_back(std::move(candidate));
  }
  return result;
}

}  // namespace lorvik::twe
