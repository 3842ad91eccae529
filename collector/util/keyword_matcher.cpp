#include "util/keyword_matcher.h"

#include <algorithm>

#include "gbk_char.h"
#include "util/text_fields.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kMaxTextBytes = 9999;  // longer texts are cut...
constexpr std::size_t kCutTextBytes = 9900;  // ...to this many bytes
constexpr std::size_t kMaxWordsPerGroup = 5;
constexpr std::size_t kMaxWordBytes = 99;

// A word longer than its field keeps its first bytes, never half a GBK character.
std::string cut_word(std::string_view word) {
  if (word.size() <= kMaxWordBytes) return std::string(word);
  std::size_t end = 0;
  while (end < word.size()) {
    const std::size_t len = gbk::char_length(word, end);
    if (end + len > kMaxWordBytes) break;
    end += len;
  }
  return std::string(word.substr(0, end));
}

// Factor oracle of the reversed word. State p > 0 has an implicit transition on word[p-1] to
// p-1; further transitions are cells of a singly linked list per state, each cell standing for
// a transition on word[target] to target.
struct TransitionCell {
  int target;
  int next;  // index of the next cell of the same state, -1 at the end
};

struct Oracle {
  std::vector<int> head;  // first cell of every state, -1 when none
  std::vector<TransitionCell> cells;
  std::vector<char> terminal;  // m + 1 flags
};

int getTransition(std::string_view word, int p, const Oracle& oracle, unsigned char c) {
  if (p > 0 && static_cast<unsigned char>(word[static_cast<std::size_t>(p) - 1]) == c) return p - 1;
  for (int cell = oracle.head[static_cast<std::size_t>(p)]; cell >= 0;
       cell = oracle.cells[static_cast<std::size_t>(cell)].next) {
    const int q = oracle.cells[static_cast<std::size_t>(cell)].target;
    if (static_cast<unsigned char>(word[static_cast<std::size_t>(q)]) == c) return q;
  }
  return -1;
}

void setTransition(int p, int q, Oracle& oracle) {
  oracle.cells.push_back({q, oracle.head[static_cast<std::size_t>(p)]});
  oracle.head[static_cast<std::size_t>(p)] = static_cast<int>(oracle.cells.size()) - 1;
}

void oracle(std::string_view word, Oracle& out) {
  const int m = static_cast<int>(word.size());
  out.head.assign(static_cast<std::size_t>(m) + 1, -1);
  out.cells.clear();
  out.terminal.assign(static_cast<std::size_t>(m) + 1, 0);
  std::vector<int> supply(static_cast<std::size_t>(m) + 1, 0);
  supply[static_cast<std::size_t>(m)] = m + 1;  // undefined
  for (int i = m; i >= 1; --i) {
    const unsigned char c = static_cast<unsigned char>(word[static_cast<std::size_t>(i) - 1]);
    int k = supply[static_cast<std::size_t>(i)];
    while (k <= m && getTransition(word, k, out, c) < 0) {
      setTransition(k, i - 1, out);
      k = supply[static_cast<std::size_t>(k)];
    }
    supply[static_cast<std::size_t>(i) - 1] = (k == m + 1) ? m : getTransition(word, k, out, c);
  }
  // States reached from 0 along the supply function stand for the word's prefixes.
  int k = 0;
  for (;;) {
    out.terminal[static_cast<std::size_t>(k)] = 1;
    if (k >= m) break;
    k = supply[static_cast<std::size_t>(k)];
  }
}

}  // namespace

CKeywordMatcher::CKeywordMatcher(const std::string& text) { LoadKeywords(text); }

int CKeywordMatcher::LoadKeywords(const std::string& text) {
  keywordGroups.clear();
  if (text.empty()) return -1;
  std::string_view rest(text);
  if (rest.size() > kMaxTextBytes) rest = rest.substr(0, kCutTextBytes);

  while (true) {
    const std::size_t hash = rest.find('#');
    const std::string_view piece = rest.substr(0, hash);
    std::set<std::string> group;
    std::size_t pos = 0;
    std::size_t words = 0;
    while (words < kMaxWordsPerGroup) {
      while (pos < piece.size() && is_blank(piece[pos])) ++pos;
      if (pos >= piece.size()) break;
      std::size_t end = pos;
      while (end < piece.size() && !is_blank(piece[end])) ++end;
      group.insert(cut_word(piece.substr(pos, end - pos)));
      ++words;
      pos = end;
    }
    if (!group.empty()) keywordGroups.push_back(std::move(group));
    if (hash == std::string_view::npos) break;
    rest.remove_prefix(hash + 1);
  }
  return static_cast<int>(keywordGroups.size());
}

bool CKeywordMatcher::match(std::string_view text, std::vector<Hit>& hits,
                            std::set<std::string>& matchedWords) const {
  if (text.empty() || keywordGroups.empty()) return false;
  const std::size_t firstNew = hits.size();
  bool matched = false;
  std::vector<int> positions;
  std::vector<Hit> groupHits;
  for (const auto& group : keywordGroups) {
    groupHits.clear();
    bool allFound = true;
    for (const auto& word : group) {
      positions.clear();
      if (!BOM(word, text, positions)) {
        allFound = false;
        break;
      }
      matchedWords.insert(word);
      for (int at : positions) groupHits.emplace_back(at, static_cast<int>(word.size()));
    }
    if (!allFound) continue;
    matched = true;
    hits.insert(hits.end(), groupHits.begin(), groupHits.end());
  }
  std::sort(hits.begin() + static_cast<std::ptrdiff_t>(firstNew), hits.end(),
            [](const Hit& a, const Hit& b) { return a.first < b.first; });
  return matched;
}

bool CKeywordMatcher::BOM(std::string_view word, std::string_view text, std::vector<int>& positions,
                          bool firstOnly) {
  const int m = static_cast<int>(word.size());
  const long long n = static_cast<long long>(text.size());
  if (m == 0 || m > n) return false;
  Oracle automaton;
  oracle(word, automaton);
  bool found = false;
  long long j = 0;
  while (j <= n - m) {
    int p = m;
    int i = m - 1;
    int shift = m;
    int period = m;
    while (i >= 0) {
      const int q = getTransition(word, p, automaton,
                                  static_cast<unsigned char>(text[static_cast<std::size_t>(j + i)]));
      if (q < 0) break;
      p = q;
      if (automaton.terminal[static_cast<std::size_t>(p)]) {
        period = shift;
        shift = i;
      }
      --i;
    }
    if (i < 0) {
      positions.push_back(static_cast<int>(j));
      found = true;
      if (firstOnly) return true;
      shift = period;
    }
    j += shift;
  }
  return found;
}

}  // namespace lorvik::collector
