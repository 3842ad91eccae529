// Loading of the sentiment dictionary: word TAB weight lines into the word dictionary and the
// prefix dictionaries of their first one, two and three characters.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "judge/judging_dictionary.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "gbk_char.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kMaxLineBytes = 999;
constexpr int kPrefixDepth = 3;

struct WordLine {
  std::string_view word;
  double weight = 0.0;
};

// word TAB weight [TAB ignored...]; false for comments, short lines and lines that lack a word
// or a weight.
bool parse_word_line(std::string_view line, WordLine& out) {
  if (line.size() <= 1 || line.substr(0, 2) == "//") return false;
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  const std::size_t tab = line.find('\t');
  if (tab == std::string_view::npos || tab == 0) return false;
  std::string_view weightText = line.substr(tab + 1);
  weightText = weightText.substr(0, weightText.find('\t'));
  if (weightText.empty()) return false;
  out.word = line.substr(0, tab);
  out.weight = std::atof(std::string(weightText).c_str());
  return true;
}

void add_word(std::string_view word, double weight, HashDictionary& wordDic, int hashsize,
              AttributeOfDic& attributes) {
  if (finddic(wordDic, hashsize, word)) return;  // the first line of a word wins
  const cur_value value{0, weight, 0, 0};
  if (!Insert_word_to_Dic(word, wordDic, hashsize, &value)) return;
  const int length = static_cast<int>(word.size());
  if (length < attributes.shortestWordLength) attributes.shortestWordLength = length;
  if (length > attributes.longestWordLength) attributes.longestWordLength = length;
  ++attributes.wordCount;
  if (word.size() >= 2) {
    attributes.longestFromStart.resize(65536, 0);
    uint16_t& longest = attributes.longestFromStart[two_byte_start(word)];
    longest = std::max(longest, static_cast<uint16_t>(word.size()));  // lines hold at most 999 bytes
  }
}

// Prefix k holds the first k + 1 characters; its number counts the further word lines that
// share it, its first flag says whether some word is exactly this prefix.
void add_prefixes(std::string_view word, std::array<HashDictionary, 3>& prefixDics, int hashsize) {
  std::size_t end = 0;
  for (int k = 0; k < kPrefixDepth && word.size() - end >= 2; ++k) {
    end += gbk::char_length(word, end);
    const std::string_view prefix = word.substr(0, end);
    const int16_t whole = prefix.size() == word.size() ? 1 : 0;
    HashDictionary& dic = prefixDics[static_cast<std::size_t>(k)];
    if (hword* entry = finddic(dic, hashsize, prefix)) {
      if (!entry->value) entry->value = std::make_unique<cur_value>();
      ++entry->value->number;
      if (whole) entry->value->flag1 = 1;
    } else {
      const cur_value value{0, 0.0, whole, 0};
      Insert_word_to_Dic(prefix, dic, hashsize, &value);
    }
  }
}

}  // namespace

int Load_Judging_Dictionnary(const std::string& path, HashDictionary& wordDic,
                             std::array<HashDictionary, 3>& prefixDics, int hashsize,
                             AttributeOfDic& attributes) {
  attributes.slotCount = hashsize;
  std::string content;
  if (!platform::read_file(path, content)) {
    platform::console_printf("Error: cannot open file 5 %s to read.\n", path.c_str());
    return 0;
  }
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    end = end == std::string::npos ? content.size() : end + 1;
    // A line is read into 999 bytes; the rest of an over-long line is not a word line.
    const std::string_view line =
        std::string_view(content).substr(start, std::min(end - start, kMaxLineBytes));
    start = end;
    WordLine wordLine;
    if (!parse_word_line(line, wordLine)) continue;
    add_word(wordLine.word, wordLine.weight, wordDic, hashsize, attributes);
    add_prefixes(wordLine.word, prefixDics, hashsize);
  }
  return 0;
}

}  // namespace lorvik::collector
