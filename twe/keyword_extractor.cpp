/*
 * Ranks the words and phrases of a text as keywords. extract segments the text, tallies and weighs
 * the dictionary words, adds phrases when discovery is on, merges near-duplicates, scales the
 * weights, adds user-dictionary boosts and sorts again before copying out the best. Until that
 * copy, candidates only point at their text, in the dictionary or in strings extract holds, so
 * those must outlive the ranking. Counters and look-up tables are kept in the object between
 * calls, so calls on one extractor must not overlap.
 */
#include "keyword_extractor.h"

#include <algorithm>
#include <cmath>

#include "segmenter.h"

namespace lorvik::twe {

namespace {

// Shared by all extractors; while it is null, the fault points do nothing.
ExtractionFaultHook gFaultHook = nullptr;

void fault_point(const char* point) {
  if (gFaultHook) gFaultHook(point);
}

}  // namespace

void set_extraction_fault_hook(ExtractionFaultHook hook) { gFaultHook = hook; }

// Rarer words get a higher value: with total 999, df 9 gives 1000 / 10 = 100 and log(101), while
// df 99 gives 10 and log(11). The division is on integers and drops the remainder.
double quotient_log(int64_t total, int64_t df) {
  // Damaged dictionary values must not divide by zero or produce NaN weights.
  const int64_t denominator = std::max<int64_t>(df, 0) + 1;
  // Adding 1 to INT64_MAX would be signed overflow, so that value is used as it is.
  const int64_t numerator =
      total < INT64_MAX ? total + 1 : total;  // a loaded dictionary is below the maximum
  const int64_t quotient = std::max<int64_t>(numerator / denominator, 0);
  return std::log(static_cast<double>(quotient) + 1.0);
}

// The second term favours words that appear early. With 100 tokens, position 0 gives log(102) and
// position 99 gives log(3), so the argument stays positive as long as firstPosition is below
// tokenCount.
double keyword_weight_from_logs(double quotientLog, double countLog, uint32_t tokenCount,
                                uint32_t firstPosition) {
  const uint32_t adjustedCount = tokenCount > 0 ? tokenCount + 1 : 1;
  return 0.8 * quotientLog * countLog +
         0.2 * std::log(static_cast<double>(adjustedCount) + 1.0 - static_cast<double>(firstPosition));
}

double keyword_weight(int64_t total, int64_t df, uint32_t tf, uint32_t tokenCount, uint32_t firstPosition) {
  return keyword_weight_from_logs(quotient_log(total, df), std::log(static_cast<double>(tf) + 1.0),
                                  tokenCount, firstPosition);
}

namespace {

// Candidates as the ranking works on them (pointing at the texts of `candidates`), and back.
std::vector<RankedCandidate> ranked_of(const std::vector<KeywordCandidate>& candidates) {
  // The records borrow the strings of candidates, which must not change while the records are in
  // use.
  std::vector<RankedCandidate> ranked;
  ranked.reserve(candidates.size());
  for (const KeywordCandidate& candidate : candidates) {
    ranked.push_back({candidate.text.data(), static_cast<uint32_t>(candidate.text.size()),
                      candidate.occurrences, candidate.weight, candidate.merged});
  }
  return ranked;
}

// Copies the texts, so callers can assign the result over the very list the records point into.
std::vector<KeywordCandidate> candidates_of(const std::vector<RankedCandidate>& ranked) {
  std::vector<KeywordCandidate> candidates;
  candidates.reserve(ranked.size());
  for (const RankedCandidate& r : ranked)
    candidates.push_back({std::string(r.view()), r.occurrences, r.weight, r.merged});
  return candidates;
}

}  // namespace

void sort_candidates(std::vector<KeywordCandidate>& candidates) {
  std::vector<RankedCandidate> ranked = ranked_of(candidates);
  sort_ranked(ranked);
  candidates = candidates_of(ranked);
}

bool is_contained_in(const std::string& longer, const std::string& shorter, double threshold) {
  return ranked_contained_in(longer, shorter, threshold);
}

void merge_near_duplicates(std::vector<KeywordCandidate>& candidates, double threshold) {
  std::vector<RankedCandidate> ranked = ranked_of(candidates);
  merge_ranked(ranked, KeywordExtractor::kMergeLeaders, threshold);
  candidates = candidates_of(ranked);
}

// The answer is cached per word, so the exclusion and stop word tests run once while the cache
// lasts. Words of up to two bytes, such as a single two-byte GBK character, are no keywords.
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

// Rebuilds the quick filters from the whole user dictionary after loading. Bit n of userLengths_
// marks words of n bytes, so a four-byte word sets bit 4; userFirstPairs_ marks the first two
// bytes, B0 A1 being index 45217.
void KeywordExtractor::load_user_dictionary_file(const std::string& path) {
  load_user_dictionary(path, userDict_);
  userLengths_ = 0;
  userLongWords_ = false;
  userFirstPairs_.reset();
  for (const auto& entry : userDict_) {
    const std::string& word = entry.first;
    if (word.size() >= 2)
      userFirstPairs_.set(static_cast<unsigned char>(word[0]) << 8 | static_cast<unsigned char>(word[1]));
    // A shift of a 64-bit value by 64 or more is undefined, so longer words share one flag.
    if (word.size() < 64) {
      userLengths_ |= uint64_t{1} << word.size();
    } else {
      userLongWords_ = true;
    }
  }
}

// Uses the tables for small values and computes the rest by the same formulas, so both ways give
// equal weights. A negative df skips the table and is treated as 0 by quotient_log.
double KeywordExtractor::word_weight(int32_t word, uint32_t tf, uint32_t tokenCount, uint32_t firstPosition) {
  const int32_t df = dict_->df(word);
  const double quotientLog = df >= 0 && static_cast<size_t>(df) < quotientLogs_.size()
                                 ? quotientLogs_[static_cast<size_t>(df)]
                                 : quotient_log(dict_->total(), df);
  const double countLog = tf < countLogs_.size() ? countLogs_[tf] : std::log(static_cast<double>(tf) + 1.0);
  return keyword_weight_from_logs(quotientLog, countLog, tokenCount, firstPosition);
}

// Counts each word in a table indexed by word number and notes its first token. Tokens 7, 3, 7
// give the order (7, position 0), (3, position 1) with counts 2 and 1. The second loop weighs the
// words and zeroes only the counters used.
void KeywordExtractor::add_word_candidates(const std::vector<int32_t>& tokens,
                                           std::vector<RankedCandidate>& candidates) {
  const auto wordCount = static_cast<size_t>(dict_->word_count());
  // A call that an exception ended between the two settings of countsDirty_ may have left counts
  // behind, so the whole table is cleared then.
  if (occurrences_.size() != wordCount || countsDirty_) occurrences_.assign(wordCount, 0);
  if (wordKinds_.size() != wordCount) wordKinds_.assign(wordCount, kUnknownWord);
  if (quotientLogs_.empty()) {
    quotientLogs_.resize(kCachedFrequencies);
    for (size_t df = 0; df < kCachedFrequencies; ++df)
      quotientLogs_[df] = quotient_log(dict_->total(), static_cast<int64_t>(df));
  }
  if (countLogs_.empty()) {
    countLogs_.resize(kCachedCounts);
    for (size_t tf = 0; tf < kCachedCounts; ++tf) countLogs_[tf] = std::log(static_cast<double>(tf) + 1.0);
  }

  // Words in the order of their first token, with that token's position.
  struct FirstSeen {
    int32_t word;
    uint32_t position;
  };
  std::vector<FirstSeen> order;
  countsDirty_ = true;
  // Distance of the prefetches, which affect speed only and never the result.
  constexpr size_t kAhead = 16;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (i + kAhead < tokens.size()) {
      const int32_t later = tokens[i + kAhead];
      if (later >= 0 && static_cast<size_t>(later) < wordCount)
        __builtin_prefetch(&occurrences_[static_cast<size_t>(later)]);
    }
    const int32_t word = tokens[i];
    // Tokens outside the dictionary give no candidate, but they still count in tokenCount and in
    // the positions of later words.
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
    // Must come before the keyword test, or the counts of skipped words would leak into the next
    // text.
    occurrences_[static_cast<size_t>(seen.word)] = 0;
    if (word_kind(seen.word) != kKeyword) continue;
    RankedCandidate candidate;
    candidate.text = dict_->word_text(seen.word);
    candidate.length = static_cast<uint32_t>(dict_->word_length(seen.word));
    candidate.occurrences = static_cast<int32_t>(tf);
    candidate.weight = word_weight(seen.word, tf, tokenCount, seen.position);
    candidates.push_back(candidate);
    fault_point("word");
  }
  countsDirty_ = false;
  // append_ranked expects its first list to be sorted already.
  sort_ranked(candidates);
}

void KeywordExtractor::add_phrase_candidates(const char* text, size_t length, uint32_t tokenCount,
                                             std::vector<std::string>& phraseTexts,
                                             std::vector<RankedCandidate>& candidates) {
  std::vector<PhraseCandidate> phrases = finder_->find_phrases(text, length, true);
  fault_point("phrases");
  const size_t taken = std::min<size_t>(phrases.size(), kMaxPhrases);
  // Reserved once: the candidates point into these strings, which must not move.
  phraseTexts.reserve(taken);
  std::vector<RankedCandidate> tail;
  tail.reserve(taken);
  for (size_t i = 0; i < taken; ++i) {
    phraseTexts.push_back(std::move(phrases[i].text));
    RankedCandidate candidate;
    candidate.text = phraseTexts.back().data();
    candidate.length = static_cast<uint32_t>(phraseTexts.back().size());
    candidate.occurrences = phrases[i].occurrences;
    // A phrase has no dictionary frequency, so it is weighed as a word with df 0 seen at the very
    // start of the text.
    candidate.weight =
        keyword_weight(dict_->total(), 0, static_cast<uint32_t>(phrases[i].occurrences), tokenCount, 0);
    tail.push_back(candidate);
  }
  append_ranked(candidates, tail);
}

// Null or empty text, or no dictionary, gives an empty result and a token count of 0.
std::vector<KeywordCandidate> KeywordExtractor::extract(const char* text, size_t length) {
  lastTokenCount_ = 0;
  std::vector<KeywordCandidate> result;
  if (!text || length == 0 || !dict_) return result;

  std::vector<RankedCandidate> candidates;
  std::vector<std::string> phraseTexts;
  uint32_t tokenCount = 0;
  {
    // The tokens are released before the phrase search, which needs memory of its own.
    std::vector<int32_t> tokens;
    segment(*dict_, text, length, tokens);
    tokenCount = static_cast<uint32_t>(tokens.size());
    lastTokenCount_ = tokens.size();
    add_word_candidates(tokens, candidates);
  }
  if (phraseDiscovery_ && finder_) add_phrase_candidates(text, length, tokenCount, phraseTexts, candidates);
  if (merging_) merge_ranked(candidates, kMergeLeaders, threshold_);

  if (!candidates.empty()) {
    const double best = candidates.front().weight;
    // Scales so that the front candidate gets 1: with best 6, a weight of 2 becomes 4 / 8 = 0.5.
    for (RankedCandidate& candidate : candidates) candidate.weight = (candidate.weight + 2.0) / (best + 2.0);
    if (!userDict_.empty()) {
      std::string key;
      for (RankedCandidate& candidate : candidates) {
        // Spares most look-ups the building of a key string; the map itself still decides.
        if (!maybe_user_word(candidate.text, candidate.length)) continue;
        key.assign(candidate.text, candidate.length);
        const auto found = userDict_.find(key);
        if (found != userDict_.end()) candidate.weight += found->second;
      }
    }
  }
  // Boosts are added after scaling, so they can lift a weight above 1 and change the order.
  sort_ranked(candidates);

  for (const RankedCandidate& candidate : candidates) {
    if (static_cast<int>(result.size()) >= maxKeywords_) break;
    // Merged candidates are passed over without using up a place in maxKeywords_.
    if (candidate.merged) continue;
    result.push_back({std::string(candidate.view()), candidate.occurrences, candidate.weight, false});
  }
  return result;
}

}  // namespace lorvik::twe
