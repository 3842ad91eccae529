// A small deterministic hash: every id, choice and number of the demo engine derives from it,
// so the same seed gives the same pages on every machine.
#pragma once

#include <cstdint>
#include <string_view>

namespace lorvik::demo {

class DemoHash {
 public:
  explicit DemoHash(std::uint64_t seed);
  DemoHash& add(std::uint64_t value);
  DemoHash& add(std::string_view bytes);
  // The mixed value of everything added so far (adding more afterwards is allowed).
  std::uint64_t value() const;

 private:
  std::uint64_t state;
};

// A well-spread 64-bit value from one input (the splitmix64 finaliser).
std::uint64_t mix64(std::uint64_t x);

}  // namespace lorvik::demo
