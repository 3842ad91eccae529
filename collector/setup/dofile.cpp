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
  std::string bytes, error;
  if (!platform::read_file(in_fname, bytes, error))
    fail("cannot open " + in_fname + ".\n" + in_fname + ": " + error + "\n");
  // The plain form is readable by the owner only while it exists; start-up removes it.
  File out(platform::create_owner_only(out_file));
  if (!out) fail("cannot open or create out-file.\n");
  scramble_bytes(bytes, pwd, 0);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size();
  const bool closed = std::fclose(out.release()) == 0;
  if (!written || !closed) {
    platform::remove_file(out_file);
    fail("cannot write " + out_file + ".\n");
  }
}

}  // namespace lorvik::collector
