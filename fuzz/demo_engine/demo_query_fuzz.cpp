// The demo engine's readers of what arrives over the network: the query and the item token.
// A token parsed back must make the same token again; query texts stay within their limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "demo_items.h"
#include "demo_query.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  const demo::DemoQuery query = demo::parse_query(input);
  if (query.text.size() > demo::kMaxQueryBytes || query.site.size() > demo::kMaxSiteBytes) __builtin_trap();
  (void)demo::joined_words(query, "x");

  constexpr std::uint64_t kSeed = 1;
  if (const auto key = demo::parse_token(kSeed, input)) {
    const auto again = demo::parse_token(kSeed, demo::make_token(kSeed, *key));
    if (!again || again->page != key->page || again->index != key->index || again->query != key->query ||
        again->fullField != key->fullField)
      __builtin_trap();
  }
  return 0;
}
