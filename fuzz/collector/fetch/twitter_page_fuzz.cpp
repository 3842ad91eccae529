// A recent-search answer (any bytes) read into items and turned into the synthetic page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fetch/twitter_page.h"
#include "twitter_answer.h"

using namespace lorvik::collector;
using namespace lorvik::twitter;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<TwitterItem> items;
  std::vector<std::string> wrong;
  ParseRecentSearchAnswer(std::string_view(reinterpret_cast<const char*>(data), size), items, wrong);
  std::string page = kTwitterPageStart;
  append_twitter_items(page, items);
  RecentSearchRefusal(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
