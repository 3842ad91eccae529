#include "phrase_finder.h"

#include <algorithm>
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

bool PhraseFinder::ensure_roots() {
  if (!nodes_.empty()) return true;
  try {
    nodes_.resize(kCharCodes);
    touchedRoots_.reserve(4096);
  } catch (const std::bad_alloc&) {
    nodes_.clear();
    return false;
  }
  nodesInUse_ = kCharCodes;
  return true;
}

int32_t PhraseFinder::child_of(int32_t node, int32_t code) {
  for (const ChildRef& child : nodes_[static_cast<size_t>(node)].children) {
    if (child.code == code) return child.node;
  }
  const auto index = static_cast<int32_t>(nodesInUse_);
  if (nodesInUse_ == nodes_.size()) {
    nodes_.emplace_back();
  } else {
    NgramNode& reused = nodes_[nodesInUse_];
    reused.occurrences = 0;
    reused.children.clear();
    reused.left.clear();
  }
  ++nodesInUse_;
  nodes_[static_cast<size_t>(node)].children.push_back({code, index});
  return index;
}

void PhraseFinder::add_left_neighbour(int32_t node, int32_t code) {
  auto& left = nodes_[static_cast<size_t>(node)].left;
  for (LeftNeighbour& entry : left) {
    if (entry.code == code) {
      ++entry.count;
      return;
    }
  }
  left.push_back({code, 1});
}

void PhraseFinder::build_tree(const std::vector<int32_t>& sequence) {
  int32_t prev = kTextStart;
  const size_t count = sequence.size();
  for (size_t i = 0; i < count; ++i) {
    const int32_t x = sequence[i];
    NgramNode& root = nodes_[static_cast<size_t>(x)];
    if (root.occurrences == 0) touchedRoots_.push_back(x);
    ++root.occurrences;
    if (classes_ && classes_->is_non_phrase(x)) {
      prev = x;
      continue;
    }
    if (classes_ && classes_->is_separator(x)) {
      prev = kAfterSeparator;
      continue;
    }
    int32_t node = x;
    int added = 0;
    for (size_t k = i + 1; k < count && added < maxExtension_; ++k) {
      const int32_t y = sequence[k];
      if (classes_ && classes_->is_separator(y)) break;
      const int32_t child = child_of(node, y);
      ++nodes_[static_cast<size_t>(child)].occurrences;
      ++added;
      if (classes_ && classes_->is_non_phrase(y)) break;
      node = child;
      add_left_neighbour(node, prev);
    }
    prev = x;
  }
}

void PhraseFinder::collect(int32_t nodeIndex, std::vector<int32_t>& path,
                           std::vector<PhraseCandidate>& out) const {
  const NgramNode& node = nodes_[static_cast<size_t>(nodeIndex)];
  const auto branching = static_cast<size_t>(minBranching_);
  if (node.left.size() >= branching && node.children.size() >= branching) {
    if (classes_ && classes_->cannot_begin(path.front())) return;
    std::string text;
    for (int32_t code : path) {
      if (classes_ && classes_->is_non_phrase(code)) return;
      append_gbk_code(text, code);
    }
    if (classes_ && classes_->contains_forbidden_fragment(text)) return;
    const bool endsWell = !(classes_ && classes_->cannot_end(path.back()));
    if (text.size() > 2 && endsWell && !(dict_ && dict_->is_word(text.data(), text.size()))) {
      PhraseCandidate candidate;
      candidate.text = std::move(text);
      candidate.occurrences = node.occurrences;
      for (const LeftNeighbour& entry : node.left) candidate.leftCounts.push_back(entry.count);
      for (const ChildRef& child : node.children) {
        candidate.childCounts.push_back(nodes_[static_cast<size_t>(child.node)].occurrences);
      }
      out.push_back(std::move(candidate));
    }
  }
  for (const ChildRef& child : node.children) {
    if (nodes_[static_cast<size_t>(child.node)].occurrences <= 1) continue;
    path.push_back(child.code);
    collect(child.node, path, out);
    path.pop_back();
  }
}

void PhraseFinder::clear_tree() {
  for (int32_t code : touchedRoots_) {
    NgramNode& root = nodes_[static_cast<size_t>(code)];
    root.occurrences = 0;
    root.children.clear();
    root.left.clear();
  }
  touchedRoots_.clear();
  nodesInUse_ = kCharCodes;
}

std::vector<PhraseCandidate> PhraseFinder::find_phrases(const char* text, size_t length, bool computeScores) {
  std::vector<PhraseCandidate> candidates;
  if (!text || length == 0 || !ensure_roots()) return candidates;

  std::vector<int32_t> sequence;
  sequence.reserve(length);
  for (size_t pos = 0; pos < length;) {
    const GbkChar ch = read_gbk_char(text, length, pos);
    pos += static_cast<size_t>(ch.length);
    if (ch.code == 10 || ch.code == 13 || is_ascii_letter(ch.code)) continue;
    sequence.push_back(ch.code);
  }

  try {
    build_tree(sequence);
    // Roots in increasing code order; untouched roots have no subtree and are never candidates.
    std::vector<int32_t> roots = touchedRoots_;
    std::sort(roots.begin(), roots.end());
    std::vector<int32_t> path;
    for (int32_t code : roots) {
      path.assign(1, code);
      collect(code, path, candidates);
    }
  } catch (const std::bad_alloc&) {
    candidates.clear();
  }
  clear_tree();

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
