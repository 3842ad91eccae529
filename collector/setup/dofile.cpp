#include "setup/dofile.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/console.h"
#include "platform/filesystem.h"

namespace lorvik::collector {

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void fail(const std::string& message) {
  platform::console_write(message);
  platform::wait_for_key();
  std::exit(1);
}

}  // namespace

ScrambleKey key_from_hex(std::string_view hex) {
  ScrambleKey key{};
  for (std::size_t i = 0; i < key.size() && 2 * i + 1 < hex.size(); ++i)
    key[i] = static_cast<uint8_t>(hex_digit(hex[2 * i]) * 16 + hex_digit(hex[2 * i + 1]));
  return key;
}

const ScrambleKey& data_file_key() {
  static const ScrambleKey key = key_from_hex(LORVIK_SCRAMBLE_KEY_HEX);
  return key;
}

void scramble_bytes(std::string& bytes, const ScrambleKey& pwd, std::size_t offset) {
  const std::size_t period = pwd.size() + 1;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::size_t index = (offset + i) % period;
    if (index == pwd.size()) index = 0;
    bytes[i] = static_cast<char>(static_cast<uint8_t>(bytes[i]) ^ pwd[index]);
  }
}

void dofile(const std::string& in_fname, const ScrambleKey& pwd, const std::string& out_file) {
  File in(platform::open_file(in_fname, "rb"));
  if (!in) fail("cannot open " + in_fname + ".\n");
  File out(platform::open_file(out_file, "wb"));
  if (!out) fail("cannot open or create out-file.\n");

  std::string chunk(65536, '\0');
  std::size_t offset = 0;
  while (true) {
    std::size_t got = std::fread(chunk.data(), 1, chunk.size(), in.get());
    if (got == 0) break;
    std::string piece = chunk.substr(0, got);
    scramble_bytes(piece, pwd, offset);
    std::fwrite(piece.data(), 1, piece.size(), out.get());
    offset += got;
  }
}

}  // namespace lorvik::collector
