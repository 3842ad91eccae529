// Content-match words of a task: groups of words separated by "#", up to five blank-separated
// words per group. A group matches when all its words occur in a text (AND); a text matches when
// at least one group matches (OR). Words are searched byte-wise with Backward Oracle Matching.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lorvik::collector {

class CKeywordMatcher {
 public:
  // One hit: start position in bytes and the word's length in bytes.
  using Hit = std::pair<int, int>;

  explicit CKeywordMatcher(const std::string& text = std::string());
  virtual ~CKeywordMatcher() = default;

  // Number of groups, or -1 for an empty text. Clears the groups first.
  int LoadKeywords(const std::string& text);
  // True when at least one group matches; appends the hits of every matching group (sorted by
  // start position) and inserts the words found into matchedWords.
  bool match(std::string_view text, std::vector<Hit>& hits, std::set<std::string>& matchedWords) const;
  // True when the word occurs; appends every start position (ascending), or only the first.
  static bool BOM(std::string_view word, std::string_view text, std::vector<int>& positions,
                  bool firstOnly = false);

  const std::vector<std::set<std::string>>& groups() const { return keywordGroups; }

 private:
  std::vector<std::set<std::string>> keywordGroups;
};

}  // namespace lorvik::collector
