#include "word_dictionary.h"

#include <bit>
#include <cstring>

#include "dict_scramble.h"
#include "gbk_text.h"

namespace twe {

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

  bool Bytes(void* out, uint64_t size) {
    if (size > remaining_) return false;
    if (size != 0 && std::fread(out, 1, size, file_) != size) return false;
    remaining_ -= size;
    return true;
  }

  template <typename T>
  bool Value(T& out) {
    return Bytes(&out, sizeof(T));
  }

  template <typename T>
  bool Array(std::vector<T>& out, uint64_t count) {
    if (count > remaining_ / sizeof(T)) return false;
    out.resize(count);
    return Bytes(out.data(), count * sizeof(T));
  }

  bool Skip(uint64_t size) {
    std::vector<uint8_t> ignored;
    return Array(ignored, size);
  }

 private:
  std::FILE* file_;
  uint64_t remaining_ = 0;
};

}  // namespace

std::unique_ptr<WordDictionary> WordDictionary::Load(const std::string& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    std::fprintf(stderr, "Can't open the file: %s\n", path.c_str());
    return nullptr;
  }
  return LoadFromStream(file.get(), path);
}

std::unique_ptr<WordDictionary> WordDictionary::LoadFromStream(std::FILE* file, const std::string& path) {
  std::unique_ptr<WordDictionary> dict(new WordDictionary());
  FieldReader in(file);
  auto fail = [&path]() -> std::unique_ptr<WordDictionary> {
    std::fprintf(stderr, "Dictionary read error: %s\n", path.c_str());
    return nullptr;
  };

  uint8_t cellKey[4];
  if (!in.Bytes(cellKey, 4)) return fail();
  std::memcpy(&dict->lastCell_, cellKey, 4);
  if (dict->lastCell_ < -1) return fail();
  if (!in.Array(dict->cells_, static_cast<uint64_t>(dict->lastCell_) + 1)) return fail();
  ScrambleBlock(reinterpret_cast<uint8_t*>(dict->cells_.data()), dict->cells_.size() * sizeof(DictCell),
                cellKey, 4);

  uint8_t unusedScrambled[4];
  if (!in.Bytes(unusedScrambled, 4)) return fail();
  ScrambleBlock(unusedScrambled, 4, cellKey, 4);
  if (!in.Skip(8)) return fail();  // two unused 32-bit integers
  if (!in.Array(dict->charMap_, kCharCodes)) return fail();

  if (!in.Value(dict->wordCount_) || dict->wordCount_ < 0) return fail();
  const uint64_t words = static_cast<uint64_t>(dict->wordCount_);
  if (!in.Skip(8)) return fail();          // unused 64-bit integer
  if (!in.Skip(4 * words)) return fail();  // unused per-word integers
  if (!in.Value(dict->total_)) return fail();
  if (!in.Array(dict->df_, words)) return fail();
  if (!in.Array(dict->flags_, words)) return fail();
  if (!in.Array(dict->offsets_, words)) return fail();

  uint32_t poolSize = 0;
  if (!in.Value(poolSize)) return fail();
  if (!in.Array(dict->pool_, poolSize)) return fail();
  ScrambleBlock(reinterpret_cast<uint8_t*>(dict->pool_.data()), dict->pool_.size(),
                reinterpret_cast<const uint8_t*>(dict->offsets_.data()), 4 * words);
  dict->pool_.push_back('\0');  // every offset inside the pool reads a terminated text
  return dict;
}

const char* WordDictionary::WordText(int32_t index) const {
  if (index < 0 || index >= wordCount_) return nullptr;
  const uint32_t offset = offsets_[static_cast<size_t>(index)];
  if (offset >= pool_.size() - 1) return nullptr;
  return pool_.data() + offset;
}

int32_t WordDictionary::Df(int32_t index) const {
  if (index < 0 || index >= wordCount_) return 0;
  return df_[static_cast<size_t>(index)];
}

bool WordDictionary::Excluded(int32_t index) const {
  if (index < 0 || index >= wordCount_) return true;
  return (flags_[static_cast<size_t>(index)] & 1) != 0;
}

bool WordDictionary::IsWord(const char* text, size_t length) const {
  if (length == 0) return false;
  int64_t state = kRootState;
  int64_t base = 0;
  int32_t lastBase = 0;
  for (size_t pos = 0; pos < length;) {
    const GbkChar ch = ReadGbkChar(text, length, pos);
    const int32_t offset = charMap_[static_cast<size_t>(ch.code)];
    if (offset == -1) return false;
    const int64_t t = base + offset;
    if (t < 0 || t > lastCell_ || cells_[static_cast<size_t>(t)].check != state) return false;
    lastBase = cells_[static_cast<size_t>(t)].base;
    state = t;
    base = lastBase < 0 ? -static_cast<int64_t>(lastBase) : lastBase;
    pos += static_cast<size_t>(ch.length);
  }
  return lastBase < 0;
}

}  // namespace twe
