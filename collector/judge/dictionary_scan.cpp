// Scoring one text against the sentiment dictionary and matching it against the task's
// content-match words.
#include <algorithm>
#include <cstdint>

#include "judge/dictionary_scan.h"
#include "core/process_state.h"
#include "gbk_char.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kMaxMatchResultBytes = 999;
const std::string_view kNoFilterWords = "##";

// A positive word on a positive score raises it towards 1 without passing it; every other
// combination adds the weights and the product (which pulls a mixed score towards 0).
double combine(double score, double weight) {
  if (weight > 0 && score > 0) return weight + score - weight * score;
  return weight + score + weight * score;
}

// finddic with the key's hash already known: the scan extends a substring byte by byte, and
// the dictionary hash (h * 31 + byte) extends with it, so no substring is hashed twice.
const hword* find_word(const HashDictionary& dic, int hashsize, std::string_view key, uint32_t hash) {
  if (hashsize <= 0 || static_cast<int>(dic.buckets.size()) < hashsize) return nullptr;
  std::size_t slot = hash % static_cast<uint32_t>(hashsize);
  for (int steps = 0; steps < hashsize; ++steps) {
    const hword* entry = dic.buckets[slot].get();
    if (!entry) return nullptr;
    if (entry->key == key) return entry;
    slot = slot + 1 == static_cast<std::size_t>(hashsize) ? 0 : slot + 1;
  }
  return nullptr;
}

}  // namespace

std::string skipQQrecord(std::string_view text, int matcherIndex) {
  if (matcherIndex < 0 || matcherIndex >= kFilterMatcherCount) return {};
  const CKeywordMatcher* matcher = processState.filterMatchers[static_cast<std::size_t>(matcherIndex)].get();
  if (!matcher) return {};
  std::vector<CKeywordMatcher::Hit> hits;
  std::set<std::string> matchedWords;
  if (!matcher->match(text, hits, matchedWords)) return {};
  std::string result;
  for (const std::string& word : matchedWords) {
    if (result.size() + word.size() + 1 > kMaxMatchResultBytes) break;
    result += word;
    result += '\n';
  }
  return result;
}

std::string Count_Judging_Dic_Substr(std::string_view text, double startScore, double& score,
                                     const HashDictionary& wordDic, const AttributeOfDic& attributes,
                                     const std::string& /*negativeWords*/,
                                     const std::string& /*positiveWords*/, const std::string& filterList,
                                     const std::string& /*searchConditions*/, int filterMaxLength,
                                     int matcherIndex, int* wordsFound) {
  const bool noFilterWords = filterList == kNoFilterWords;
  const std::size_t longest =
      static_cast<std::size_t>(std::max({attributes.longestWordLength, filterMaxLength, 0}));
  const std::size_t shortest = static_cast<std::size_t>(std::max(attributes.shortestWordLength, 1));
  const int hashsize = attributes.slotCount;
  bool examined = false;
  double cf = startScore;

  // Every word is two bytes or longer and the loader noted how long the words beginning with
  // each two bytes can be: a position where no word begins needs no look-up, and the others
  // none beyond the longest word that begins there.
  const bool filtered = shortest >= 2 && attributes.longestFromStart.size() == 65536;

  for (std::size_t i = 0; i < text.size(); i += gbk::char_length(text, i)) {
    std::size_t n = shortest;
    if (gbk::is_lead_byte(static_cast<unsigned char>(text[i])) && n % 2 != 0) ++n;
    if (n > longest || i + n > text.size()) continue;
    examined = true;
    std::size_t until = longest;
    if (filtered)
      until = std::min<std::size_t>(until, attributes.longestFromStart[two_byte_start(text.substr(i))]);
    uint32_t hash = 0;
    std::size_t hashed = 0;  // bytes of text[i...] in hash
    while (n <= until && i + n <= text.size()) {
      for (; hashed < n; ++hashed) hash = hash * 31u + static_cast<unsigned char>(text[i + hashed]);
      if (const hword* entry = find_word(wordDic, hashsize, text.substr(i, n), hash); entry && entry->value) {
        cf = combine(cf, entry->value->weight);
        if (wordsFound) ++*wordsFound;
      }
      const bool nextIsLead =
          i + n < text.size() && gbk::is_lead_byte(static_cast<unsigned char>(text[i + n]));
      n += nextIsLead ? 2 : 1;
    }
  }
  score = cf;

  // Without content-match words any examined substring counts as a match (a single blank);
  // with them, the matcher's answer over the whole text decides, whatever substrings equal a
  // word, so the substring test is not needed there.
  if (noFilterWords) return examined ? std::string(" ") : std::string();
  return skipQQrecord(text, matcherIndex);
}

}  // namespace lorvik::collector
