/*
 * Reduces keyword texts to a 28-bit number: keyword_fingerprint joins the distinct texts in sorted
 * order, md5_hex digests them and fold_digits hashes the hexadecimal digits. When the digest
 * fails, md5_hex gives an empty string and the result is the masked start value of fold_digits.
 */
#include "fingerprint.h"

#include <openssl/evp.h>

#include <set>

namespace lorvik::twe {

std::string md5_hex(const std::string& data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int digestLength = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &digestLength, EVP_md5(), nullptr) != 1) {
    return std::string();
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * digestLength);
  for (unsigned int i = 0; i < digestLength; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

uint32_t fold_digits(const std::string& digits) {
  uint32_t h = 1315423911u;
  // Unsigned arithmetic wraps at 32 bits, which the hash relies on.
  for (unsigned char c : digits) h ^= (h << 5) + (h >> 2) + c;
  return h;
}

uint32_t keyword_fingerprint(const std::vector<std::string>& texts) {
  // The set makes order and repeats irrelevant: "b", "a", "b" is joined as "ab".
  const std::set<std::string> unique(texts.begin(), texts.end());
  std::string joined;
  for (const std::string& text : unique) joined += text;
  return fold_digits(md5_hex(joined)) & 0x0FFFFFFFu;
}

}  // namespace lorvik::twe
