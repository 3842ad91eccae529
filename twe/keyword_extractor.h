// Picks the keywords of a text: dictionary words weighted by frequency and position, plus
// new phrases from the phrase finder, near-duplicates merged, weights normalised to the best.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "candidate_order.h"
#include "char_class_table.h"
#include "phrase_finder.h"
#include "user_files.h"
#include "word_dictionary.h"

namespace lorvik::twe {

struct KeywordCandidate {
  std::string text;
  int32_t occurrences = 0;
  double weight = 0.0;
  bool merged = false;
};

// weight = 0.8 ln(Q + 1) ln(tf + 1) + 0.2 ln(n' + 1 - p), Q = (T + 1) / (df + 1) in integers.
double keyword_weight(int64_t total, int64_t df, uint32_t tf, uint32_t tokenCount, uint32_t firstPosition);
// The parts of the weight: ln(Q + 1), and the weight from ln(Q + 1) and ln(tf + 1) worked out
// before (the same operations in the same order as keyword_weight, so the same bits).
double quotient_log(int64_t total, int64_t df);
double keyword_weight_from_logs(double quotientLog, double countLog, uint32_t tokenCount,
                                uint32_t firstPosition);
// The ranking of candidate_order.h on whole candidates (the extraction itself ranks
// RankedCandidate records): higher weight first, weights within 1e-11 by more occurrences.
void sort_candidates(std::vector<KeywordCandidate>& candidates);
// Whether the characters of shorter appear, in order, in longer often enough.
bool is_contained_in(const std::string& longer, const std::string& shorter, double threshold);
// Marks near-duplicates merged (the survivor keeps the longer text), then sorts.
void merge_near_duplicates(std::vector<KeywordCandidate>& candidates, double threshold);

// Test hook of the static core: when set, every extraction calls it at each named point
// ("counted" once the words are counted, "word" after each word candidate, "phrases" after
// the phrase search); a hook that throws std::bad_alloc stands for an allocation failing
// there. Not set in normal use.
using ExtractionFaultHook = void (*)(const char* point);
void set_extraction_fault_hook(ExtractionFaultHook hook);

class KeywordExtractor {
 public:
  static constexpr int kMaxPhrases = 5;
  static constexpr size_t kMergeLeaders = 20;

  void set_dictionary(const WordDictionary* dict) {
    dict_ = dict;
    wordKinds_.clear();
    quotientLogs_.clear();
  }
  void set_char_classes(const CharClassTable* classes) { classes_ = classes; }
  void set_phrase_finder(PhraseFinder* finder) { finder_ = finder; }
  void set_max_keywords(int value) { maxKeywords_ = value; }
  void set_merging(bool on) { merging_ = on; }
  void set_phrase_discovery(bool on) { phraseDiscovery_ = on; }
  void set_similarity_threshold(double value) { threshold_ = value; }
  void load_user_dictionary_file(const std::string& path);
  void load_stop_word_file(const std::string& path) {
    load_stop_words(path, stopWords_);
    wordKinds_.clear();
  }
  const UserDictionary& user_words() const { return userDict_; }
  const StopWordSet& stop_words() const { return stopWords_; }

  // The best keywords of the text, best first, at most the maximum number. Whatever an earlier
  // call did (even one that failed part-way), the result depends only on the text and settings.
  std::vector<KeywordCandidate> extract(const char* text, size_t length);
  // Token count of the last extract call.
  size_t last_token_count() const { return lastTokenCount_; }

 private:
  // What a dictionary word can be, found out the first time it occurs.
  enum WordKind : uint8_t { kUnknownWord = 0, kNoKeyword = 1, kKeyword = 2 };
  WordKind word_kind(int32_t word);
  void add_word_candidates(const std::vector<int32_t>& tokens, std::vector<RankedCandidate>& candidates);
  // The phrases' texts go to phraseTexts, which the candidates then point into.
  void add_phrase_candidates(const char* text, size_t length, uint32_t tokenCount,
                             std::vector<std::string>& phraseTexts, std::vector<RankedCandidate>& candidates);
  double word_weight(int32_t word, uint32_t tf, uint32_t tokenCount, uint32_t firstPosition);
  // Whether the user dictionary may hold the text: only then is it looked up. A text passes
  // where a user word has its byte length and, from two bytes on, its first two bytes.
  bool maybe_user_word(const char* text, size_t length) const {
    if (!(length < 64 ? ((userLengths_ >> length) & 1) != 0 : userLongWords_)) return false;
    if (length < 2) return true;
    return userFirstPairs_.test(static_cast<unsigned char>(text[0]) << 8 |
                                static_cast<unsigned char>(text[1]));
  }

  const WordDictionary* dict_ = nullptr;
  const CharClassTable* classes_ = nullptr;
  PhraseFinder* finder_ = nullptr;
  int maxKeywords_ = 10;
  bool merging_ = false;
  bool phraseDiscovery_ = false;
  double threshold_ = 0.7;
  UserDictionary userDict_;
  uint64_t userLengths_ = 0;           // bit n: a user word of n bytes
  bool userLongWords_ = false;         // a user word of 64 bytes or more
  std::bitset<65536> userFirstPairs_;  // the first two bytes of every user word of two or more
  StopWordSet stopWords_;

  size_t lastTokenCount_ = 0;
  // Two tables of one entry per dictionary word, kept between calls because allocating and
  // clearing them for every text would cost more than the rest of a call: the occurrence
  // counters (a call clears the entries it counted; a call that failed before that leaves
  // countsDirty_ set and the next one starts from a cleared table) and the word kinds (cleared
  // when the dictionary or the stop words change). Everything that grows with the text is made
  // by the call and released before it returns.
  std::vector<uint32_t> occurrences_;
  bool countsDirty_ = false;
  std::vector<uint8_t> wordKinds_;
  // ln(Q + 1) for the document frequencies below kCachedFrequencies (most words of a text), made
  // once per dictionary; ln(tf + 1) for the small counts.
  static constexpr size_t kCachedFrequencies = 4096;
  static constexpr size_t kCachedCounts = 64;
  std::vector<double> quotientLogs_;
  std::vector<double> countLogs_;
};

}  // namespace lorvik::twe
