#include "phrase_finder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <new>

#include "gbk_text.h"

namespace lorvik::twe {

namespace {
constexpr int32_t kTextStart = -1;
constexpr int32_t kAfterSeparator = -2;

bool is_ascii_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

double count_entropy(const std::vector<int32_t>& counts) {
  double total = 0.0;
  for (int32_t c : counts) total += c;
  if (counts.empty() || total <= 0.0) return 0.0;
  double entropy = 0.0;
  for (int32_t c : counts) {
    const double p = c / total;
    if (p > 0.0) entropy -= p * std::log(p);
  }
  return entropy;
}

void PhraseFinder::set_max_extension(int value) {
  if (value >= 1 && value <= 63) maxExtension_ = value;
}

void PhraseFinder::set_min_branching(int value) {
  if (value >= 1) minBranching_ = value;
}

// The text of one call as the tree sees it. Position i starts the n-grams sequence[i ... i + d]
// for d = 1 ... reach[i]: the extension runs for at most the maximum number of characters, stops
// before a separator and ends after a non-phrase character. Its left neighbour is the character
// before it (a non-phrase character as itself, a separator as kAfterSeparator, the start of the
// text as kTextStart).
struct PhraseFinder::Scan {
  std::vector<uint16_t> sequence;
  std::vector<uint8_t> reach;
  std::vector<uint32_t> positions;           // every position with reach >= 1, sorted run by run
  std::vector<std::vector<Child>> children;  // one list per depth, reused
  std::vector<uint64_t> keys;                // sort keys of a long run
  struct Left {
    int32_t code;
    int32_t count;
    uint32_t firstPosition;
  };
  std::vector<Left> left;
  std::vector<int32_t> path;
  // Runs shorter than this are not entered: an n-gram that occurs once is never visited, and
  // one that occurs fewer times than the minimum branching cannot have that many distinct left
  // neighbours, nor can any longer n-gram in it.
  uint32_t minRun = 2;

  int32_t left_of(uint32_t position, const CharClassTable* classes) const {
    if (position == 0) return kTextStart;
    const int32_t before = sequence[position - 1];
    if (classes && !classes->is_non_phrase(before) && classes->is_separator(before)) return kAfterSeparator;
    return before;
  }
};

void PhraseFinder::visit(Scan& scan, uint32_t begin, uint32_t end, uint32_t depth,
                         std::vector<PhraseCandidate>& out) const {
  // Order the run by the character after the n-gram (positions whose extension ends here
  // first). Every run arrives in increasing position order and the reordering is stable, so each
  // child becomes a run that starts at its first occurrence.
  uint32_t* run = scan.positions.data() + begin;
  const uint32_t size = end - begin;
  const auto next_key = [&scan, depth](uint32_t position) -> uint32_t {
    return scan.reach[position] > depth ? uint32_t{scan.sequence[position + depth + 1]} + 1 : 0;
  };
  std::vector<uint64_t>& keys = scan.keys;
  keys.resize(size);
  for (uint32_t k = 0; k < size; ++k) keys[k] = uint64_t{next_key(run[k])} << 32 | run[k];
  if (size <= 32) {
    for (uint32_t k = 1; k < size; ++k) {
      const uint64_t key = keys[k];
      uint32_t j = k;
      for (; j > 0 && keys[j - 1] > key; --j) keys[j] = keys[j - 1];
      keys[j] = key;
    }
  } else {
    std::sort(keys.begin(), keys.end());
  }
  for (uint32_t k = 0; k < size; ++k) run[k] = static_cast<uint32_t>(keys[k]);

  if (scan.children.size() <= depth) scan.children.resize(depth + 1);
  std::vector<Child>& children = scan.children[depth];
  children.clear();
  // The children are the runs of equal keys above 0 (the key holds the next character).
  for (uint32_t k = 0; k < size;) {
    const auto next = static_cast<uint32_t>(keys[k] >> 32);
    if (next == 0) {
      ++k;
      continue;
    }
    uint32_t last = k + 1;
    while (last < size && static_cast<uint32_t>(keys[last] >> 32) == next) ++last;
    children.push_back({static_cast<int32_t>(next - 1), begin + k, begin + last, run[k]});
    k = last;
  }
  std::sort(children.begin(), children.end(),
            [](const Child& a, const Child& b) { return a.firstPosition < b.firstPosition; });

  const auto branching = static_cast<size_t>(minBranching_);
  const uint32_t occurrences = end - begin;
  if (depth > 0 && children.size() >= branching && occurrences >= branching) {
    // Left neighbours in the order they first appear, with their counts.
    scan.left.clear();
    for (uint32_t k = begin; k < end; ++k) {
      const uint32_t position = scan.positions[k];
      const int32_t code = scan.left_of(position, classes_);
      auto found = std::find_if(scan.left.begin(), scan.left.end(),
                                [code](const Scan::Left& entry) { return entry.code == code; });
      if (found == scan.left.end()) {
        scan.left.push_back({code, 1, position});
      } else {
        ++found->count;
        found->firstPosition = std::min(found->firstPosition, position);
      }
    }
    if (scan.left.size() >= branching) {
      if (classes_ && classes_->cannot_begin(scan.path.front())) return;
      std::string text;
      for (int32_t code : scan.path) {
        if (classes_ && classes_->is_non_phrase(code)) return;
        append_gbk_code(text, code);
      }
      if (classes_ && classes_->contains_forbidden_fragment(text)) return;
      const bool endsWell = !(classes_ && classes_->cannot_end(scan.path.back()));
      if (text.size() > 2 && endsWell && !(dict_ && dict_->is_word(text.data(), text.size()))) {
        std::sort(scan.left.begin(), scan.left.end(),
                  [](const Scan::Left& a, const Scan::Left& b) { return a.firstPosition < b.firstPosition; });
        PhraseCandidate candidate;
        candidate.text = std::move(text);
        candidate.occurrences = static_cast<int32_t>(occurrences);
        candidate.leftCounts.reserve(scan.left.size());
        candidate.childCounts.reserve(children.size());
        for (const Scan::Left& entry : scan.left) candidate.leftCounts.push_back(entry.count);
        for (const Child& child : children)
          candidate.childCounts.push_back(static_cast<int32_t>(child.end - child.begin));
        out.push_back(std::move(candidate));
      }
    }
  }

  // Deeper levels reuse the list of their own depth, so this one stays as it is.
  for (size_t c = 0; c < scan.children[depth].size(); ++c) {
    const Child child = scan.children[depth][c];
    if (child.end - child.begin < scan.minRun) continue;
    scan.path.push_back(child.code);
    visit(scan, child.begin, child.end, depth + 1, out);
    scan.path.pop_back();
  }
}

std::vector<PhraseCandidate> PhraseFinder::find_phrases(const char* text, size_t length, bool computeScores) {
  std::vector<PhraseCandidate> candidates;
  if (!text || length == 0) return candidates;

  try {
    Scan scan;
    scan.minRun = static_cast<uint32_t>(std::max(2, minBranching_));
    scan.sequence.reserve(length);
    for (size_t pos = 0; pos < length;) {
      const GbkChar ch = read_gbk_char(text, length, pos);
      pos += static_cast<size_t>(ch.length);
      if (ch.code == 10 || ch.code == 13 || is_ascii_letter(ch.code)) continue;
      scan.sequence.push_back(static_cast<uint16_t>(ch.code));
    }
    const size_t count = scan.sequence.size();
    if (count > UINT32_MAX) return candidates;  // positions are 32-bit

    // How far each position extends, from the nearest separator and non-phrase character after
    // it (a character of both classes counts as a separator, which ends an extension first).
    scan.reach.assign(count, 0);
    const auto limit = static_cast<size_t>(maxExtension_);
    size_t nextSeparator = count;
    size_t nextNonPhrase = count;
    for (size_t i = count; i-- > 0;) {
      const uint8_t flags = classes_ ? classes_->flags_of(scan.sequence[i]) : 0;
      const bool separator = (flags & kSeparatorChar) != 0;
      const bool nonPhrase = (flags & kNonPhraseChar) != 0;
      if (!separator && !nonPhrase) {
        const size_t stop = std::min({limit, nextSeparator - i - 1, nextNonPhrase - i, count - 1 - i});
        scan.reach[i] = static_cast<uint8_t>(stop);
      }
      if (separator) {
        nextSeparator = i;
      } else if (nonPhrase) {
        nextNonPhrase = i;
      }
    }

    // The positions that extend at all, by first character and then position: two stable
    // passes over the low and the high byte of the code.
    std::vector<uint32_t> unsorted;
    unsorted.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      if (scan.reach[i] > 0) unsorted.push_back(static_cast<uint32_t>(i));
    }
    scan.positions.resize(unsorted.size());
    for (int shift : {0, 8}) {
      std::array<uint32_t, 257> starts{};
      for (uint32_t position : unsorted) ++starts[((scan.sequence[position] >> shift) & 0xFF) + 1];
      for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
      for (uint32_t position : unsorted)
        scan.positions[starts[(scan.sequence[position] >> shift) & 0xFF]++] = position;
      if (shift == 0) unsorted.swap(scan.positions);
    }
    std::vector<uint32_t>().swap(unsorted);

    // Root characters in increasing code order.
    const auto total = static_cast<uint32_t>(scan.positions.size());
    for (uint32_t k = 0; k < total;) {
      const uint16_t code = scan.sequence[scan.positions[k]];
      uint32_t last = k + 1;
      while (last < total && scan.sequence[scan.positions[last]] == code) ++last;
      if (last - k >= scan.minRun) {
        scan.path.assign(1, code);
        visit(scan, k, last, 0, candidates);
      }
      k = last;
    }
  } catch (const std::bad_alloc&) {
    candidates.clear();
  }

  if (computeScores) {
    for (PhraseCandidate& candidate : candidates) {
      candidate.score = std::min(count_entropy(candidate.leftCounts), count_entropy(candidate.childCounts));
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const PhraseCandidate& a, const PhraseCandidate& b) { return a.score > b.score; });
  }
  return candidates;
}

}  // namespace lorvik::twe
