// The reversible scrambling of the dictionary file's cell table and string pool.
// Shared by the library (restoring) and the dictionary builder (scrambling).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lorvik::twe {

// The 8-byte constant is a build setting (CMake cache variable LORVIK_TWE_DICT_KEY).
inline constexpr std::array<uint8_t, 8> kDictScrambleConstant = {LORVIK_TWE_DICT_KEY_BYTES};

// XORs every byte i of the block with byte i mod k of the working key (key material XOR the
// constant) and with the low 8 bits of i. Applying it twice gives the original block back.
// Without key material only the position bytes are applied.
inline void scramble_block(uint8_t* block, size_t length, const uint8_t* keyMaterial, size_t keyLength) {
  std::vector<uint8_t> workingKey(keyLength);
  for (size_t j = 0; j < keyLength; ++j) {
    workingKey[j] = keyMaterial[j] ^ kDictScrambleConstant[j % 8];
  }
  if (keyLength == 0) {
    for (size_t i = 0; i < length; ++i) block[i] ^= static_cast<uint8_t>(i & 0xFF);
    return;
  }
  size_t j = 0;
  for (size_t i = 0; i < length; ++i) {
    block[i] ^= workingKey[j] ^ static_cast<uint8_t>(i & 0xFF);
    if (++j == keyLength) j = 0;
  }
}

}  // namespace lorvik::twe
