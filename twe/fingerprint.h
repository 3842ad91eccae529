// The 28-bit text fingerprint: MD5 of the sorted, de-duplicated keyword texts, folded by a
// shift-add-XOR hash over the 32 hexadecimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace twe {

// MD5 digest of data as 32 lowercase hexadecimal digits.
std::string Md5Hex(const std::string& data);
// The hash folded over a digit string, before the 28-bit mask.
uint32_t FoldDigits(const std::string& digits);
// Fingerprint of the given keyword texts (order and repeats do not matter).
uint32_t KeywordFingerprint(const std::vector<std::string>& texts);

}  // namespace twe
