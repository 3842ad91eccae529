// Picks the keywords of a text: dictionary words weighted by frequency and position, plus
// new phrases from the phrase finder, near-duplicates merged, weights normalised to the best.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "char_class_table.h"
#include "phrase_finder.h"
#include "user_files.h"
#include "word_dictionary.h"

namespace twe {

struct KeywordCandidate {
  std::string text;
  int32_t occurrences = 0;
  double weight = 0.0;
  bool merged = false;
};

// weight = 0.8 ln(Q + 1) ln(tf + 1) + 0.2 ln(n' + 1 - p), Q = (T + 1) / (df + 1) in integers.
double KeywordWeight(int64_t total, int64_t df, uint32_t tf, uint32_t tokenCount, uint32_t firstPosition);
// Candidate order: higher weight first; weights within 1e-11 by more occurrences.
bool CandidateBefore(const KeywordCandidate& a, const KeywordCandidate& b);
void SortCandidates(std::vector<KeywordCandidate>& candidates);
// Whether the characters of shorter appear, in order, in longer often enough.
bool IsContainedIn(const std::string& longer, const std::string& shorter, double threshold);
// Marks near-duplicates merged (the survivor keeps the longer text), then sorts.
void MergeNearDuplicates(std::vector<KeywordCandidate>& candidates, double threshold);

class KeywordExtractor {
 public:
  static constexpr int kMaxPhrases = 5;
  static constexpr size_t kMergeLeaders = 20;

  void SetDictionary(const WordDictionary* dict) { dict_ = dict; }
  void SetCharClasses(const CharClassTable* classes) { classes_ = classes; }
  void SetPhraseFinder(PhraseFinder* finder) { finder_ = finder; }
  void SetMaxKeywords(int value) { maxKeywords_ = value; }
  void SetMerging(bool on) { merging_ = on; }
  void SetPhraseDiscovery(bool on) { phraseDiscovery_ = on; }
  void SetSimilarityThreshold(double value) { threshold_ = value; }
  void LoadUserDictionaryFile(const std::string& path) { LoadUserDictionary(path, userDict_); }
  void LoadStopWordFile(const std::string& path) { LoadStopWords(path, stopWords_); }
  const UserDictionary& UserWords() const { return userDict_; }
  const StopWordSet& StopWords() const { return stopWords_; }

  // The best keywords of the text, best first, at most the maximum number.
  std::vector<KeywordCandidate> Extract(const char* text, size_t length);
  // Token count of the last Extract call.
  size_t LastTokenCount() const { return tokens_.size(); }

 private:
  void AddWordCandidates(std::vector<KeywordCandidate>& candidates);
  void AddPhraseCandidates(const char* text, size_t length, std::vector<KeywordCandidate>& candidates);

  const WordDictionary* dict_ = nullptr;
  const CharClassTable* classes_ = nullptr;
  PhraseFinder* finder_ = nullptr;
  int maxKeywords_ = 10;
  bool merging_ = false;
  bool phraseDiscovery_ = false;
  double threshold_ = 0.7;
  UserDictionary userDict_;
  StopWordSet stopWords_;

  // Per-call work areas kept between calls; only the entries a call touched are cleared.
  std::vector<int32_t> tokens_;
  std::vector<uint32_t> occurrences_;
};

}  // namespace twe
