/*
 * Lays out the trie and the per-word arrays as one byte buffer and replaces the target file with
 * such a buffer. put and put_array append values just as they lie in memory, so the order of the
 * calls in encode_dictionary is the file format, and a reader has to follow the same order. The
 * bytes of the last cell index are the key for the cells and the version, and the offset table is
 * the key for the word texts; both keys stand unscrambled ahead of the data they belong to.
 */
#include "dict_file_writer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "dict_scramble.h"

namespace lorvik::dictbuild {

namespace {
constexpr uint32_t kFormatVersion = 1;

template <typename T>
void put(std::vector<uint8_t>& out, T value) {
  uint8_t bytes[sizeof(T)];
  std::memcpy(bytes, &value, sizeof(T));
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

template <typename T>
void put_array(std::vector<uint8_t>& out, const std::vector<T>& values) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(values.data());
  out.insert(out.end(), bytes, bytes + values.size() * sizeof(T));
}
}  // namespace

std::vector<uint8_t> encode_dictionary(const DoubleArray& trie, const DictionaryWords& words) {
  const auto lastCell = static_cast<int32_t>(trie.cells.size()) - 1;
  const auto wordCount = static_cast<int32_t>(words.texts.size());
  uint8_t cellKey[4];
  std::memcpy(cellKey, &lastCell, 4);

  std::vector<uint8_t> out;
  put(out, lastCell);
  const size_t cellsAt = out.size();
  put_array(out, trie.cells);
  lorvik::twe::scramble_block(out.data() + cellsAt, trie.cells.size() * sizeof(lorvik::twe::DictCell),
                              cellKey, 4);

  const size_t versionAt = out.size();
  put(out, kFormatVersion);
  lorvik::twe::scramble_block(out.data() + versionAt, 4, cellKey, 4);
  int32_t distinctChars = 0;
  for (int32_t offset : trie.charMap) distinctChars += offset >= 0 ? 1 : 0;
  put(out, distinctChars);
  int32_t longestWord = 0;
  for (const std::string& text : words.texts)
    longestWord = std::max(longestWord, static_cast<int32_t>(text.size()));
  put(out, longestWord);
  put_array(out, trie.charMap);

  put(out, wordCount);
  int64_t frequencySum = 0;
  std::vector<int32_t> frequencies;
  for (int64_t f : words.frequencies) {
    frequencySum += f;
    // The sum takes the full 64-bit value while the stored entry is capped: 3000000000 counts in
    // full but is stored as 2147483647.
    frequencies.push_back(static_cast<int32_t>(std::min<int64_t>(f, INT32_MAX)));
  }
  put(out, frequencySum);
  put_array(out, frequencies);
  put(out, words.total);
  put_array(out, words.df);
  put_array(out, words.flags);

  std::vector<uint32_t> offsets;
  std::vector<uint8_t> pool;
  for (const std::string& text : words.texts) {
    // The offset is taken before the text is appended, and each text ends in a zero byte: words of
    // 4 and 2 bytes start at 0 and 5, and the pool is 8 bytes long.
    offsets.push_back(static_cast<uint32_t>(pool.size()));
    pool.insert(pool.end(), text.begin(), text.end());
    pool.push_back(0);
  }
  put_array(out, offsets);
  put(out, static_cast<uint32_t>(pool.size()));
  lorvik::twe::scramble_block(pool.data(), pool.size(), reinterpret_cast<const uint8_t*>(offsets.data()),
                              offsets.size() * 4);
  put_array(out, pool);
  return out;
}

void write_file_atomically(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + temporary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + temporary);
  }
  // The block above ends the stream's life, so the file is closed before it is renamed.
  std::filesystem::rename(temporary, path);
}

void write_file_atomically(const std::string& path, const std::string& text) {
  write_file_atomically(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace lorvik::dictbuild
