// The demo engine's readers of what arrives over the network: the query and the item token.
// A token parsed back must make the same token again; query texts stay within their limits.
#include <cstddef>
#include <cstdint>
#include <string>

#include "demo_items.h"
#include "demo_query.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);

  const lorvik::demo::DemoQuery query = lorvik::demo::parse_query(input);
  if (query.text.size() > lorvik::demo::kMaxQueryBytes || query.site.size() > lorvik::demo::kMaxSiteBytes)
    __builtin_trap();
  (void)lorvik::demo::joined_words(query, "x");

  constexpr std::uint64_t kSeed = 1;
  if (const auto key = lorvik::demo::parse_token(kSeed, input)) {
    const auto again = lorvik::demo::parse_token(kSeed, lorvik::demo::make_token(kSeed, *key));
    if (!again || again->page != key->page || again->index != key->index || again->query != key->query ||
        again->fullField != key->fullField)
      __builtin_trap();
  }
  return 0;
}
