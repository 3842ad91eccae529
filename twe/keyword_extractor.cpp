#include "keyword_extractor.h"

#include <algorithm>
#include <cmath>

#include "gbk_text.h"
#include "segmenter.h"

namespace lorvik::twe {

double keyword_weight(int64_t total, int64_t df, uint32_t tf, uint32_t tokenCount, uint32_t firstPosition) {
  // Damaged dictionary values must not divide by zero or produce NaN weights.
  const int64_t denominator = std::max<int64_t>(df, 0) + 1;
  const int64_t quotient = std::max<int64_t>((total + 1) / denominator, 0);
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
  // std::sort may punish with reads outside the range; a merge sort stays within bounds.
  std::stable_sort(candidates.begin(), candidates.end(), candidate_before);
}

bool is_contained_in(const std::string& longer, const std::string& shorter, double threshold) {
  if (longer.size() < shorter.size()) return false;
  // Walks both texts in place (this runs for every pair the merge compares): the mark is the
  // byte position of a character of the longer text and stays on the character it found.
  size_t mark = 0;
  size_t hits = 0;
  size_t shortCount = 0;
  for (size_t s = 0; s < shorter.size();) {
    const GbkChar wanted = read_gbk_char(shorter.data(), shorter.size(), s);
    s += static_cast<size_t>(wanted.length);
    ++shortCount;
    for (size_t k = mark; k < longer.size();) {
      const GbkChar ch = read_gbk_char(longer.data(), longer.size(), k);
      if (ch.code == wanted.code) {
        ++hits;
        mark = k;
        break;
      }
      k += static_cast<size_t>(ch.length);
    }
  }
  if (shortCount == 0) return false;
  return static_cast<double>(hits) / static_cast<double>(shortCount) - threshold > 1e-8;
}

void merge_near_duplicates(std::vector<KeywordCandidate>& candidates, double threshold) {
  const size_t count = candidates.size();
  const size_t leaders = std::min(count, KeywordExtractor::kMergeLeaders);
  for (size_t p = 0; p < leaders; ++p) {
    if (candidates[p].merged) continue;
    for (size_t r = 0; r < count; ++r) {
      if (r == p) continue;
      KeywordCandidate& leader = candidates[p];
      KeywordCandidate& other = candidates[r];
      if (!other.merged && is_contained_in(leader.text, other.text, threshold)) {
        other.merged = true;
      } else if (!leader.merged && is_contained_in(other.text, leader.text, threshold)) {
        if (other.merged) {
          leader.merged = true;
        } else {
          std::swap(leader.text, other.text);
          leader.occurrences = other.occurrences;
          leader.weight = std::max(leader.weight, other.weight);
          other.merged = true;
        }
      }
    }
  }
  sort_candidates(candidates);
}

void KeywordExtractor::add_word_candidates(std::vector<KeywordCandidate>& candidates) {
  const auto wordCount = static_cast<size_t>(dict_->word_count());
  if (occurrences_.size() != wordCount) occurrences_.assign(wordCount, 0);

  // Words in the order of their first token, with that token's position.
  struct FirstSeen {
    int32_t word;
    uint32_t position;
  };
  std::vector<FirstSeen> order;
  for (size_t i = 0; i < tokens_.size(); ++i) {
    const int32_t word = tokens_[i];
    if (word < 0 || static_cast<size_t>(word) >= wordCount) continue;
    if (occurrences_[static_cast<size_t>(word)]++ == 0) order.push_back({word, static_cast<uint32_t>(i)});
  }

  const auto tokenCount = static_cast<uint32_t>(tokens_.size());
  for (const FirstSeen& seen : order) {
    const uint32_t tf = occurrences_[static_cast<size_t>(seen.word)];
    occurrences_[static_cast<size_t>(seen.word)] = 0;
    const char* text = dict_->word_text(seen.word);
    if (!text) continue;
    const std::string word(text);
    if (word.size() <= 2 || dict_->excluded(seen.word) || stopWords_.count(word)) continue;
    KeywordCandidate candidate;
    candidate.text = word;
    candidate.occurrences = static_cast<int32_t>(tf);
    candidate.weight = keyword_weight(dict_->total(), dict_->df(seen.word), tf, tokenCount, seen.position);
    candidates.push_back(std::move(candidate));
  }
  sort_candidates(candidates);
}

void KeywordExtractor::add_phrase_candidates(const char* text, size_t length,
                                             std::vector<KeywordCandidate>& candidates) {
  std::vector<PhraseCandidate> phrases = finder_->find_phrases(text, length, true);
  const size_t taken = std::min<size_t>(phrases.size(), kMaxPhrases);
  const auto tokenCount = static_cast<uint32_t>(tokens_.size());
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
  tokens_.clear();
  std::vector<KeywordCandidate> result;
  if (!text || length == 0 || !dict_) return result;

  segment(*dict_, text, length, tokens_);
  std::vector<KeywordCandidate> candidates;
  add_word_candidates(candidates);
  if (phraseDiscovery_ && finder_) add_phrase_candidates(text, length, candidates);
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
