// Finds new phrases in one text: character n-grams (up to 1 + maximum extension characters)
// that occur with enough distinct left neighbours and following characters, are no
// dictionary word and pass the character-class rules, scored by left/right entropy.
//
// The n-grams form a tree: each node is an n-gram, its children the characters that followed it
// (in the order they first appeared in the text) and its left neighbours the characters before
// it. The tree is not built node by node: the text's positions are sorted by the characters
// that follow them, so every n-gram is a run of neighbouring positions and only n-grams that
// occur more than once are ever looked at. Everything a call makes is released before it
// returns: about 11 bytes per character of the text at most (the characters, how far each
// extends, the sorted positions and their sort buffer), plus the phrases found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "char_class_table.h"
#include "word_dictionary.h"

namespace lorvik::twe {

struct PhraseCandidate {
  std::string text;
  int32_t occurrences = 0;
  std::vector<int32_t> leftCounts;
  std::vector<int32_t> childCounts;
  double score = 0.0;
};

// Entropy of a list of counts: -sum(c/C * ln(c/C)); 0 for an empty list.
double count_entropy(const std::vector<int32_t>& counts);

class PhraseFinder {
 public:
  PhraseFinder() = default;

  void set_dictionary(const WordDictionary* dict) { dict_ = dict; }
  void set_char_classes(const CharClassTable* classes) { classes_ = classes; }
  // Values outside 1 ... 63 are ignored.
  void set_max_extension(int value);
  // Values below 1 are ignored.
  void set_min_branching(int value);
  int max_extension() const { return maxExtension_; }
  int min_branching() const { return minBranching_; }

  // Phrase candidates of the text; with scores, best first.
  std::vector<PhraseCandidate> find_phrases(const char* text, size_t length, bool computeScores);

 private:
  // One run of sorted positions that share an n-gram and the character after it.
  struct Child {
    int32_t code;
    uint32_t begin;
    uint32_t end;
    uint32_t firstPosition;  // where the text first has this n-gram
  };
  struct Scan;

  void visit(Scan& scan, uint32_t begin, uint32_t end, uint32_t depth,
             std::vector<PhraseCandidate>& out) const;

  const WordDictionary* dict_ = nullptr;
  const CharClassTable* classes_ = nullptr;
  int maxExtension_ = 10;
  int minBranching_ = 3;
};

}  // namespace lorvik::twe
