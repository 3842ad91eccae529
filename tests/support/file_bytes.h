// The one whole-file reader of the tests: the platform layer's reader, for paths as the
// operating system spells them (UTF-8) rather than the collector's GBK paths.
#pragma once

#include <string>

namespace lorvik::test {

// The bytes of the file; false (bytes empty) when it cannot be read.
bool read_bytes(const std::string& nativePath, std::string& bytes);
// The bytes of the file, empty when it cannot be read.
std::string read_bytes(const std::string& nativePath);

}  // namespace lorvik::test
