#include "demo_hash.h"

namespace lorvik::demo {

std::uint64_t mix64(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

DemoHash::DemoHash(std::uint64_t seed) : state(mix64(seed)) {}

DemoHash& DemoHash::add(std::uint64_t value) {
  state = mix64(state ^ mix64(value));
  return *this;
}

DemoHash& DemoHash::add(std::string_view bytes) {
  // FNV-1a over the bytes, then the length, so "ab"+"c" and "a"+"bc" differ.
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  add(h);
  return add(static_cast<std::uint64_t>(bytes.size()));
}

std::uint64_t DemoHash::value() const { return mix64(state); }

}  // namespace lorvik::demo
