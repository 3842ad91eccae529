/*
 * Reads whole files by turning the UTF-8 path into the GBK path the platform reader takes; the
 * returning overload drops the success flag.
 */
#include "file_bytes.h"

#include "platform/encoding.h"
#include "platform/filesystem.h"

namespace lorvik::test {

bool read_bytes(const std::string& nativePath, std::string& bytes) {
  return platform::read_file(platform::utf8_to_gbk(nativePath), bytes);
}

std::string read_bytes(const std::string& nativePath) {
  std::string bytes;
  read_bytes(nativePath, bytes);
  return bytes;
}

}  // namespace lorvik::test
