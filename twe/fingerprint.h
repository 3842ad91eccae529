// The 28-bit text fingerprint: MD5 of the sorted, de-duplicated keyword texts, folded by a
// shift-add-XOR hash over the 32 hexadecimal digits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lorvik::twe {

// MD5 digest of data as 32 lowercase hexadecimal digits.
std::string md5_hex(const std::string& data);
// The hash folded over a digit string, before the 28-bit mask.
uint32_t fold_digits(const std::string& digits);
// Fingerprint of the given keyword texts (order and repeats do not matter).
uint32_t keyword_fingerprint(const std::vector<std::string>& texts);

}  // namespace lorvik::twe
