// Scores a fuzzer-made text against a fuzzer-made dictionary and content-match word list.
// Input: dictionary words ("#"-separated), a zero byte, match words ("#" between groups, blanks
// between the words of a group; none = no match words), a zero byte, the text.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "judge/judging.h"
#include "core/process_state.h"
#include "platform/filesystem.h"
#include "judge/dictionary_scan.h"
#include "judge/judging_dictionary.h"
#include "setup/task_loader.h"
#include "util/text_fields.h"

using namespace lorvik::collector;

namespace {

// Fewer slots than the collector's 20000 keep each run cheap and let full dictionaries happen.
constexpr int kSlots = 509;

std::string_view next_part(std::string_view& input) {
  const std::size_t end = input.find('\0');
  const std::string_view part = input.substr(0, end);
  input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view words = next_part(input);
  const std::string_view filterWords = next_part(input);
  const std::string_view text = input;

  // Dictionary file lines: each word with a weight in -1..1 taken from its first byte.
  std::string dictionaryText;
  for (const std::string& word : split_nonempty(words, '#')) {
    if (word.find_first_of("\t\n\r") == std::string::npos) {
      const int weight = static_cast<int>(static_cast<unsigned char>(word[0]) % 21) - 10;
      dictionaryText += word + "\t" + std::to_string(weight / 10.0) + "\n";
    }
  }
  static const std::string path = "fuzz_judging_dictionary.txt";
  lorvik::platform::write_file_atomically(path, dictionaryText);
  HashDictionary wordDic;
  std::array<HashDictionary, 3> prefixDics;
  Init_one_Dictionnary(wordDic, kSlots);
  for (auto& dic : prefixDics) Init_one_Dictionnary(dic, kSlots);
  AttributeOfDic attributes;
  Load_Judging_Dictionnary(path, wordDic, prefixDics, kSlots, attributes);

  std::string filterList = "##";
  int matcherIndex = -1;
  if (!filterWords.empty()) {
    filterList = framed_list(std::string(filterWords));
    matcherIndex = 0;
    processState.filterMatchers[0] = std::make_unique<CKeywordMatcher>(std::string(filterWords));
  }

  double score = 0.0;
  const std::string result =
      Count_Judging_Dic_Substr(text, 0.0, score, wordDic, attributes, "##", "##", filterList, "##",
                               longest_entry(filterList), matcherIndex);
  // Weights in -1..1 keep the combined score in -1..1.
  if (!(score >= -1.0 - 1e-9 && score <= 1.0 + 1e-9)) __builtin_trap();
  if (filterList == "##" && !(result.empty() || result == " ")) __builtin_trap();
  if (result.size() > 999) __builtin_trap();
  if (filterList != "##") {
    // Every answered word comes from the match words and occurs in the text.
    for (std::size_t start = 0; start < result.size();) {
      const std::size_t end = result.find('\n', start);
      if (end == std::string::npos) __builtin_trap();
      const std::string word = result.substr(start, end - start);
      if (word.empty() || filterWords.find(word) == std::string_view::npos ||
          text.find(word) == std::string_view::npos)
        __builtin_trap();
      start = end + 1;
    }
  }
  return 0;
}
