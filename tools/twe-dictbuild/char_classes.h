// Builds the 65536-byte character-class table from the class list (data/twe/char_classes.txt).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lorvik::dictbuild {

// Each line: a class name (separator, nonphrase, nobegin, noend) and items, each either a code
// range "gbk:XXXX-YYYY" / a code "gbk:XXXX" (hexadecimal GBK codes) or UTF-8 characters.
std::vector<uint8_t> build_char_classes(const std::string& listPath);

}  // namespace lorvik::dictbuild
