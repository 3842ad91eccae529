#include "word_dictionary.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "dict_scramble.h"
#include "gbk_text.h"

namespace lorvik::twe {

static_assert(std::endian::native == std::endian::little, "the dictionary file is little-endian");

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// Reads exact byte counts from the stream; any short read makes the whole load fail.
// Sizes larger than what is left of the stream fail before anything is allocated.
class FieldReader {
 public:
  explicit FieldReader(std::FILE* file) : file_(file) {
    const long here = std::ftell(file);
    if (here >= 0 && std::fseek(file, 0, SEEK_END) == 0) {
      const long end = std::ftell(file);
      if (end >= here) remaining_ = static_cast<uint64_t>(end - here);
      std::fseek(file, here, SEEK_SET);
    }
  }

  bool bytes(void* out, uint64_t size) {
    if (size > remaining_) return false;
    if (size != 0 && std::fread(out, 1, size, file_) != size) return false;
    remaining_ -= size;
    return true;
  }

  template <typename T>
  bool value(T& out) {
    return bytes(&out, sizeof(T));
  }

  template <typename T>
  bool array(std::vector<T>& out, uint64_t count) {
    if (count > remaining_ / sizeof(T)) return false;
    out.resize(count);
    return bytes(out.data(), count * sizeof(T));
  }

  bool has(uint64_t size) const { return size <= remaining_; }

  bool skip(uint64_t size) {
    std::vector<uint8_t> ignored;
    return array(ignored, size);
  }

 private:
  std::FILE* file_;
  uint64_t remaining_ = 0;
};

}  // namespace

std::unique_ptr<WordDictionary> WordDictionary::load(const std::string& path, HugePages hugePages) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    std::fprintf(stderr, "Can't open the file: %s\n", path.c_str());
    return nullptr;
  }
  return load_from_stream(file.get(), path, hugePages);
}

std::unique_ptr<WordDictionary> WordDictionary::load_from_stream(std::FILE* file, const std::string& path,
                                                                 HugePages hugePages) {
  std::unique_ptr<WordDictionary> dict(new WordDictionary());
  FieldReader in(file);
  auto fail = [&path]() -> std::unique_ptr<WordDictionary> {
    std::fprintf(stderr, "Dictionary read error: %s\n", path.c_str());
    return nullptr;
  };

  uint8_t cellKey[4];
  if (!in.bytes(cellKey, 4)) return fail();
  std::memcpy(&dict->lastCell_, cellKey, 4);
  if (dict->lastCell_ < -1) return fail();
  {
    std::vector<DictCell> cells;
    if (!in.array(cells, static_cast<uint64_t>(dict->lastCell_) + 1)) return fail();
    scramble_block(reinterpret_cast<uint8_t*>(cells.data()), cells.size() * sizeof(DictCell), cellKey, 4);
    dict->walkCells_ = LargeArray<WalkCell>(cells.size(), hugePages);
    dict->cellWords_ = LargeArray<int32_t>(cells.size(), hugePages);
    for (size_t i = 0; i < cells.size(); ++i) {
      dict->walkCells_[i] = {cells[i].base, cells[i].check};
      dict->cellWords_[i] = cells[i].word;
    }
  }

  uint8_t unusedScrambled[4];
  if (!in.bytes(unusedScrambled, 4)) return fail();
  scramble_block(unusedScrambled, 4, cellKey, 4);
  if (!in.skip(8)) return fail();  // two unused 32-bit integers
  if (!in.array(dict->charMap_, kCharCodes)) return fail();
  // The root's children sit at their character's offset (the root's base is 0).
  dict->rootSteps_.assign(kCharCodes, RootStep{-1, 0});
  for (size_t code = 0; code < kCharCodes; ++code) {
    const int64_t t = dict->charMap_[code];
    if (t < 0 || t > dict->lastCell_ || dict->walkCells_[static_cast<size_t>(t)].check != kRootState)
      continue;
    dict->rootSteps_[code] = {static_cast<int32_t>(t), dict->walkCells_[static_cast<size_t>(t)].base};
  }

  if (!in.value(dict->wordCount_) || dict->wordCount_ < 0) return fail();
  const uint64_t words = static_cast<uint64_t>(dict->wordCount_);
  if (!in.skip(8)) return fail();          // unused 64-bit integer
  if (!in.skip(4 * words)) return fail();  // unused per-word integers
  // The weighting adds 1 to the document total: the largest 64-bit value cannot be one.
  if (!in.value(dict->total_) || dict->total_ == INT64_MAX) return fail();
  std::vector<int32_t> df;
  std::vector<uint8_t> flags;
  std::vector<uint32_t> offsets;
  if (!in.array(df, words)) return fail();
  if (!in.array(flags, words)) return fail();
  if (!in.array(offsets, words)) return fail();

  uint32_t poolSize = 0;
  if (!in.value(poolSize)) return fail();
  if (!in.has(poolSize)) return fail();
  // One zero more than the pool: every offset inside the pool reads a terminated text.
  dict->pool_ = LargeArray<char>(uint64_t{poolSize} + 1, hugePages);
  if (!in.bytes(dict->pool_.data(), poolSize)) return fail();
  scramble_block(reinterpret_cast<uint8_t*>(dict->pool_.data()), poolSize,
                 reinterpret_cast<const uint8_t*>(offsets.data()), 4 * words);

  // A word has a text where its offset is inside the pool; each text's length is read once
  // (it fits 32 bits, as the pool does).
  const auto has_text = [&](size_t i) { return offsets[i] < poolSize; };
  std::vector<uint32_t> lengths(words, 0);
  uint64_t texts = 1;  // the bytes of a pool holding every text once, plus the final zero
  for (size_t i = 0; i < words; ++i) {
    if (!has_text(i)) continue;
    lengths[i] = static_cast<uint32_t>(std::strlen(dict->pool_.data() + offsets[i]));
    texts += lengths[i] + 1;
  }

  // The words are numbered by document frequency, most frequent first (ties in file order), and
  // their texts laid out in that order: the words a text meets most often then share pages and
  // cache lines for their facts, texts and counters. The numbers are the library's own; nothing
  // outside it sees them.
  std::vector<int32_t> byFrequency(words);
  for (size_t i = 0; i < words; ++i) byFrequency[i] = static_cast<int32_t>(i);
  std::stable_sort(byFrequency.begin(), byFrequency.end(), [&df](int32_t a, int32_t b) {
    return df[static_cast<size_t>(a)] > df[static_cast<size_t>(b)];
  });
  std::vector<int32_t> newIndex(words);
  for (size_t rank = 0; rank < words; ++rank)
    newIndex[static_cast<size_t>(byFrequency[rank])] = static_cast<int32_t>(rank);
  for (size_t i = 0; i < dict->cellWords_.size(); ++i) {
    const int32_t word = dict->cellWords_[i];
    if (word >= 0 && word < dict->wordCount_) dict->cellWords_[i] = newIndex[static_cast<size_t>(word)];
  }

  // Texts shared by several words in the file get a copy each; where that would not fit 32-bit
  // offsets, the file's pool stays as it is.
  const bool relayText = texts <= UINT32_MAX;
  LargeArray<char> pool = relayText ? LargeArray<char>(texts, hugePages) : LargeArray<char>();
  uint32_t nextOffset = 0;
  dict->entries_ = LargeArray<WordEntry>(words, hugePages);
  for (size_t rank = 0; rank < words; ++rank) {
    const auto i = static_cast<size_t>(byFrequency[rank]);
    uint32_t facts = (flags[i] & 1) != 0 ? kExcludedBit : 0;
    uint32_t offset = offsets[i];
    if (has_text(i)) {
      facts |= std::min(lengths[i], kLongText) << 8;
      if (relayText) {
        std::memcpy(pool.data() + nextOffset, dict->pool_.data() + offsets[i], lengths[i] + 1);
        offset = nextOffset;
        nextOffset += lengths[i] + 1;
      }
    } else {
      facts |= kNoTextBit;
    }
    dict->entries_[rank] = {offset, df[i], facts};
  }
  if (relayText) {
    pool[nextOffset] = '\0';
    dict->pool_ = std::move(pool);
  }
  return dict;
}

const char* WordDictionary::word_text(int32_t index) const {
  if (index < 0 || index >= wordCount_) return nullptr;
  const WordEntry& entry = entries_[static_cast<size_t>(index)];
  return (entry.facts & kNoTextBit) != 0 ? nullptr : pool_.data() + entry.offset;
}

size_t WordDictionary::word_length(int32_t index) const {
  const char* text = word_text(index);
  if (!text) return 0;
  const uint32_t length = entries_[static_cast<size_t>(index)].facts >> 8;
  return length == kLongText ? std::strlen(text) : length;
}

int32_t WordDictionary::df(int32_t index) const {
  if (index < 0 || index >= wordCount_) return 0;
  return entries_[static_cast<size_t>(index)].df;
}

bool WordDictionary::excluded(int32_t index) const {
  if (index < 0 || index >= wordCount_) return true;
  return (entries_[static_cast<size_t>(index)].facts & kExcludedBit) != 0;
}

bool WordDictionary::is_word(const char* text, size_t length) const {
  if (length == 0) return false;
  int64_t state = kRootState;
  int64_t base = 0;
  int32_t lastBase = 0;
  for (size_t pos = 0; pos < length;) {
    const GbkChar ch = read_gbk_char(text, length, pos);
    const int32_t offset = charMap_[static_cast<size_t>(ch.code)];
    if (offset == -1) return false;
    const int64_t t = base + offset;
    if (t < 0 || t > lastCell_ || walkCells_[static_cast<size_t>(t)].check != state) return false;
    lastBase = walkCells_[static_cast<size_t>(t)].base;
    state = t;
    base = lastBase < 0 ? -static_cast<int64_t>(lastBase) : lastBase;
    pos += static_cast<size_t>(ch.length);
  }
  return lastBase < 0;
}

}  // namespace lorvik::twe
