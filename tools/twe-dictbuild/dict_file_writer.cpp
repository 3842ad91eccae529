#include "dict_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "dict_scramble.h"

namespace dictbuild {

namespace {
constexpr uint32_t kFormatVersion = 1;

template <typename T>
void Put(std::vector<uint8_t>& out, T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <typename T>
void PutArray(std::vector<uint8_t>& out, const std::vector<T>& values) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(values.data());
  out.insert(out.end(), bytes, bytes + values.size() * sizeof(T));
}
}  // namespace

std::vector<uint8_t> EncodeDictionary(const DoubleArray& trie, const DictionaryWords& words) {
  const auto lastCell = static_cast<int32_t>(trie.cells.size()) - 1;
  const auto wordCount = static_cast<int32_t>(words.texts.size());
  uint8_t cellKey[4];
  std::memcpy(cellKey, &lastCell, 4);

  std::vector<uint8_t> out;
  Put(out, lastCell);
  const size_t cellsAt = out.size();
  PutArray(out, trie.cells);
  twe::ScrambleBlock(out.data() + cellsAt, trie.cells.size() * sizeof(twe::DictCell), cellKey, 4);

  const size_t versionAt = out.size();
  Put(out, kFormatVersion);
  twe::ScrambleBlock(out.data() + versionAt, 4, cellKey, 4);
  int32_t distinctChars = 0;
  for (int32_t offset : trie.charMap) distinctChars += offset >= 0 ? 1 : 0;
  Put(out, distinctChars);
  int32_t longestWord = 0;
  for (const std::string& text : words.texts)
    longestWord = std::max(longestWord, static_cast<int32_t>(text.size()));
  Put(out, longestWord);
  PutArray(out, trie.charMap);

  Put(out, wordCount);
  int64_t frequencySum = 0;
  std::vector<int32_t> frequencies;
  for (int64_t f : words.frequencies) {
    frequencySum += f;
    frequencies.push_back(static_cast<int32_t>(std::min<int64_t>(f, INT32_MAX)));
  }
  Put(out, frequencySum);
  PutArray(out, frequencies);
  Put(out, words.total);
  PutArray(out, words.df);
  PutArray(out, words.flags);

  std::vector<uint32_t> offsets;
  std::vector<uint8_t> pool;
  for (const std::string& text : words.texts) {
    offsets.push_back(static_cast<uint32_t>(pool.size()));
    pool.insert(pool.end(), text.begin(), text.end());
    pool.push_back(0);
  }
  PutArray(out, offsets);
  Put(out, static_cast<uint32_t>(pool.size()));
  twe::ScrambleBlock(pool.data(), pool.size(), reinterpret_cast<const uint8_t*>(offsets.data()),
                     offsets.size() * 4);
  PutArray(out, pool);
  return out;
}

void WriteFileAtomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + temporary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  std::filesystem::rename(temporary, path);
}

void WriteFileAtomically(const std::string& path, const std::string& text) {
  WriteFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace dictbuild
