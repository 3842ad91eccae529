// Made-up GBK text for measurements that need no recorded pages: two-byte characters drawn at
// random from the first `alphabet` codes of the common range (0xB0A1 onwards), with a full-width
// comma now and then. With thousands of characters most n-grams occur once (the most the old
// phrase tree ever had to hold); with a handful they repeat and many phrases qualify.
#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace lorvik::twe {

inline std::string synthetic_chinese_text(size_t bytes, unsigned alphabet, uint32_t seed) {
  std::mt19937 random(seed);
  std::string text;
  while (text.size() < bytes) {
    if (random() % 12 == 0) {
      text += "\xA3\xAC";
      continue;
    }
    const unsigned index = random() % alphabet;
    text.push_back(static_cast<char>(0xB0 + index / 94));
    text.push_back(static_cast<char>(0xA1 + index % 94));
  }
  return text;
}

}  // namespace lorvik::twe
