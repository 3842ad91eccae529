// The segmentation dictionary: a double-array trie over 16-bit character codes plus the
// per-word document frequencies, flags and texts, loaded from the binary file chngbk.dct.
// Words are numbered at load by document frequency, most frequent first (not in file order), so
// that the words texts meet most sit side by side in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "large_array.h"

namespace lorvik::twe {

// One cell of the double array. A negative base ends a word (word index valid); its absolute
// value is the base for further characters, and equals the cell's own index at a leaf.
struct DictCell {
  int32_t base;
  int32_t check;
  int32_t word;
};
static_assert(sizeof(DictCell) == 12, "cells are three 32-bit integers in the file");

// A cell as the walks read it: base and check side by side in 8 bytes, so that a step reads one
// cache line. The cell's word index is kept apart: it is read only where a word ends, and that
// read need not hold up the next step.
struct WalkCell {
  int32_t base;
  int32_t check;
};

// The first step of a walk from the root, looked up by character code: the cell the character
// leads to and that cell's base. state is -1 where no dictionary word starts with the character.
struct RootStep {
  int32_t state;
  int32_t base;
};

inline constexpr int32_t kRootState = -2;
inline constexpr size_t kCharCodes = 65536;

class WordDictionary {
 public:
  // Reads the file; prints the read/open error to stderr and returns null on failure. A file cut
  // short, with negative counts or with the largest 64-bit document total is a read error.
  // The cell tables go to huge pages where hugePages allows it and the system grants them.
  static std::unique_ptr<WordDictionary> load(const std::string& path, HugePages hugePages = HugePages::kTry);
  // Same, from an open stream; path is used only in messages.
  static std::unique_ptr<WordDictionary> load_from_stream(std::FILE* file, const std::string& path,
                                                          HugePages hugePages = HugePages::kTry);

  // Zero-terminated GBK text of a word, or null for an index out of range.
  const char* word_text(int32_t index) const;
  // Byte length of word_text(index); 0 where that is null.
  size_t word_length(int32_t index) const;
  // Hints that the facts of a word, or its text, will be read soon (a loop over many words
  // asks a few words ahead, so the reads do not wait for memory one after another).
  void prefetch_word(int32_t index) const {
    if (index >= 0 && index < wordCount_) __builtin_prefetch(&entries_[static_cast<size_t>(index)]);
  }
  void prefetch_text(int32_t index) const {
    if (const char* text = word_text(index)) __builtin_prefetch(text);
  }
  int32_t df(int32_t index) const;
  int64_t total() const { return total_; }
  // Whether the word may never be a keyword; true for an index out of range.
  bool excluded(int32_t index) const;
  // Whether the whole text is one dictionary word.
  bool is_word(const char* text, size_t length) const;

  int32_t word_count() const { return wordCount_; }
  int32_t last_cell() const { return lastCell_; }
  const WalkCell* walk_cells() const { return walkCells_.data(); }
  const int32_t* cell_words() const { return cellWords_.data(); }
  const int32_t* char_map() const { return charMap_.data(); }
  // kCharCodes entries: the root step of every character code.
  const RootStep* root_steps() const { return rootSteps_.data(); }

 private:
  WordDictionary() = default;

  int32_t lastCell_ = -1;
  LargeArray<WalkCell> walkCells_;
  LargeArray<int32_t> cellWords_;
  std::vector<int32_t> charMap_;
  std::vector<RootStep> rootSteps_;
  int32_t wordCount_ = 0;
  int64_t total_ = 0;
  // What a lookup needs of one word, side by side: one memory access instead of three.
  struct WordEntry {
    uint32_t offset;  // into pool_
    int32_t df;
    uint32_t facts;  // bit 0: never a keyword; bit 1: no text; bits 8...: length, kLongText if longer
  };
  static constexpr uint32_t kExcludedBit = 1;
  static constexpr uint32_t kNoTextBit = 2;
  static constexpr uint32_t kLongText = 0xFFFFFF;
  LargeArray<WordEntry> entries_;
  LargeArray<char> pool_;  // the restored pool plus one terminating zero
};

}  // namespace lorvik::twe
