#include "double_array.h"

#include <algorithm>
#include <deque>
#include <numeric>
#include <stdexcept>

#include "gbk_text.h"

namespace lorvik::dictbuild {

namespace {

using CodeWord = std::vector<int32_t>;

std::vector<CodeWord> to_codes(const std::vector<std::string>& words) {
  std::vector<CodeWord> codes;
  codes.reserve(words.size());
  for (const std::string& word : words) {
    CodeWord w;
    for (size_t pos = 0; pos < word.size();) {
      const lorvik::twe::GbkChar ch = lorvik::twe::read_gbk_char(word.data(), word.size(), pos);
      w.push_back(ch.code);
      pos += static_cast<size_t>(ch.length);
    }
    if (w.empty()) throw std::runtime_error("empty word in the word list");
    codes.push_back(std::move(w));
  }
  return codes;
}

// Frequent characters get small offsets, which keeps the busy part of the array compact.
std::vector<int32_t> assign_offsets(const std::vector<CodeWord>& words) {
  std::vector<int64_t> uses(lorvik::twe::kCharCodes, 0);
  for (const CodeWord& w : words) {
    for (int32_t c : w) ++uses[static_cast<size_t>(c)];
  }
  std::vector<int32_t> order(lorvik::twe::kCharCodes);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) { return uses[a] > uses[b]; });
  std::vector<int32_t> charMap(lorvik::twe::kCharCodes, -1);
  int32_t next = 1;
  for (int32_t c : order) {
    if (uses[static_cast<size_t>(c)] == 0) break;
    charMap[static_cast<size_t>(c)] = next++;
  }
  return charMap;
}

// Occupied cells, with "first free cell at or after i" answered through a path-compressed
// forest, so the base search skips runs of occupied cells at once.
class CellSpace {
 public:
  bool is_free(int64_t i) {
    reserve(i);
    return !used_[static_cast<size_t>(i)];
  }
  void take(int64_t i) {
    reserve(i + 1);
    used_[static_cast<size_t>(i)] = 1;
    nextFree_[static_cast<size_t>(i)] = i + 1;
    last_ = std::max(last_, i);
  }
  int64_t free_at_or_after(int64_t i) {
    reserve(i);
    int64_t root = i;
    while (nextFree_[static_cast<size_t>(root)] != root) {
      root = nextFree_[static_cast<size_t>(root)];
      reserve(root);
    }
    while (nextFree_[static_cast<size_t>(i)] != root) {
      const int64_t up = nextFree_[static_cast<size_t>(i)];
      nextFree_[static_cast<size_t>(i)] = root;
      i = up;
    }
    return root;
  }
  int64_t last() const { return last_; }

 private:
  void reserve(int64_t i) {
    const auto need = static_cast<size_t>(i) + 1;
    if (need <= used_.size()) return;
    const size_t old = used_.size();
    const size_t size = std::max(need, std::max<size_t>(old * 2, 1 << 16));
    used_.resize(size, 0);
    nextFree_.resize(size);
    for (size_t k = old; k < size; ++k) nextFree_[k] = static_cast<int64_t>(k);
  }

  std::vector<uint8_t> used_;
  std::vector<int64_t> nextFree_;
  int64_t last_ = 0;
};

constexpr size_t kCrowdedTries = 64;
constexpr int64_t kCrowdedWindow = 1024;

struct PendingNode {
  int64_t cell;   // this node's cell (-1 for the root)
  size_t lo, hi;  // words sharing the node's prefix
  size_t depth;   // characters in the prefix
  bool isWord;    // words[lo] is exactly the prefix
};

}  // namespace

DoubleArray build_double_array(const std::vector<std::string>& words) {
  const std::vector<CodeWord> codes = to_codes(words);
  DoubleArray result;
  result.charMap = assign_offsets(codes);
  const std::vector<int32_t>& charMap = result.charMap;

  std::vector<lorvik::twe::DictCell> cells;
  auto cellAt = [&cells](int64_t i) -> lorvik::twe::DictCell& {
    if (static_cast<size_t>(i) >= cells.size())
      cells.resize(std::max<size_t>(i + 1, cells.size() * 2), {0, -1, -1});
    return cells[static_cast<size_t>(i)];
  };
  CellSpace space;
  space.take(0);  // offsets start at 1, so cell 0 stays unused

  struct Child {
    int32_t offset;
    size_t lo, hi;
  };
  std::deque<PendingNode> queue;
  queue.push_back({-1, 0, codes.size(), 0, false});
  std::vector<Child> children;
  int64_t searchStart = 1;
  while (!queue.empty()) {
    const PendingNode node = queue.front();
    queue.pop_front();
    children.clear();
    for (size_t i = node.isWord ? node.lo + 1 : node.lo; i < node.hi;) {
      const int32_t code = codes[i][node.depth];
      size_t j = i + 1;
      while (j < node.hi && codes[j][node.depth] == code) ++j;
      children.push_back({charMap[static_cast<size_t>(code)], i, j});
      i = j;
    }
    std::sort(children.begin(), children.end(),
              [](const Child& a, const Child& b) { return a.offset < b.offset; });

    int64_t base = 0;
    if (node.cell >= 0) {
      // First base >= 1 whose child cells are all free (and, for a word node, that is not
      // its own index, which would read as "no further transitions").
      const int32_t first = children.front().offset;
      int64_t pos = space.free_at_or_after(std::max<int64_t>(searchStart, first + 1));
      size_t tries = 0;
      for (;; pos = space.free_at_or_after(pos + 1), ++tries) {
        base = pos - first;
        if (base < 1 || (node.isWord && base == node.cell)) continue;
        bool fits = true;
        for (size_t k = 1; k < children.size() && fits; ++k) fits = space.is_free(base + children[k].offset);
        if (fits) break;
      }
      // A region where searches keep failing is nearly full: later searches start past it.
      if (tries > kCrowdedTries) searchStart = std::max(searchStart, pos - kCrowdedWindow);
      cellAt(node.cell).base = node.isWord ? static_cast<int32_t>(-base) : static_cast<int32_t>(base);
    }
    for (const Child& child : children) {
      const int64_t t = base + child.offset;
      space.take(t);
      lorvik::twe::DictCell& cell = cellAt(t);
      cell.check = node.cell >= 0 ? static_cast<int32_t>(node.cell) : lorvik::twe::kRootState;
      const bool childIsWord = codes[child.lo].size() == node.depth + 1;
      cell.word = childIsWord ? static_cast<int32_t>(child.lo) : -1;
      const bool hasChildren = child.hi - child.lo > (childIsWord ? 1u : 0u);
      if (!hasChildren) {
        cell.base = static_cast<int32_t>(-t);  // a leaf: its base is minus its own index
      } else {
        queue.push_back({t, child.lo, child.hi, node.depth + 1, childIsWord});
      }
    }
  }
  cells.resize(static_cast<size_t>(space.last()) + 1, {0, -1, -1});
  result.cells = std::move(cells);
  return result;
}

}  // namespace lorvik::dictbuild
