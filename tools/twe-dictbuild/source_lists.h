// Reading the builder's inputs: the jieba word and IDF lists, and the project's own lists.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace lorvik::dictbuild {

struct SourceWord {
  std::string gbk;    // the word in GBK
  int64_t frequency;  // corpus frequency from the word list
  std::string pos;    // part-of-speech tag
};

struct WordListStats {
  size_t lines = 0;
  size_t withoutGbkForm = 0;
  size_t withAscii = 0;
  size_t duplicates = 0;
};

// "word frequency tag" lines (UTF-8). Words containing ASCII characters are left out, so that
// letter and digit runs stay single units in segmentation.
std::vector<SourceWord> read_word_list(const std::string& path, WordListStats& stats);
// "word idf" lines (UTF-8), keyed by the word's GBK form.
std::unordered_map<std::string, double> read_idf_list(const std::string& path);
// The lines of a UTF-8 list with comments ('#' first) and blank lines removed, first token only.
std::vector<std::string> read_first_tokens(const std::string& path);
// The lines of a UTF-8 list with comments and blank lines removed, all tokens.
std::vector<std::vector<std::string>> read_token_lines(const std::string& path);
// The whole file, or an exception.
std::string read_file(const std::string& path);

}  // namespace lorvik::dictbuild
