// Finds new phrases in one text: character n-grams (up to 1 + maximum extension characters)
// that occur with enough distinct left neighbours and following characters, are no
// dictionary word and pass the character-class rules, scored by left/right entropy.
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
  struct LeftNeighbour {
    int32_t code;
    int32_t count;
  };
  struct ChildRef {
    int32_t code;
    int32_t node;
  };
  struct NgramNode {
    int32_t occurrences = 0;
    std::vector<ChildRef> children;
    std::vector<LeftNeighbour> left;
  };

  bool ensure_roots();
  int32_t child_of(int32_t node, int32_t code);
  void add_left_neighbour(int32_t node, int32_t code);
  void build_tree(const std::vector<int32_t>& sequence);
  void collect(int32_t node, std::vector<int32_t>& path, std::vector<PhraseCandidate>& out) const;
  void clear_tree();

  const WordDictionary* dict_ = nullptr;
  const CharClassTable* classes_ = nullptr;
  int maxExtension_ = 10;
  int minBranching_ = 3;

  // The tree is kept between calls so its 65536 roots are allocated once; a call clears only
  // the roots it touched and reuses the node storage (indices 0 ... 65535 are the roots).
  std::vector<NgramNode> nodes_;
  size_t nodesInUse_ = 0;
  std::vector<int32_t> touchedRoots_;
};

}  // namespace lorvik::twe
