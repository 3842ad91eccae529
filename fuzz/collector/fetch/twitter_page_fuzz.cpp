// A recent-search answer (any bytes) read into items and turned into the synthetic page; whatever
// the posts hold, the page has one set of markers per item it took.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fetch/twitter_page.h"
#include "twitter_answer.h"

using namespace lorvik::collector;
using namespace lorvik::twitter;

namespace {

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<TwitterItem> items;
  std::vector<std::string> wrong;
  ParseRecentSearchAnswer(std::string_view(reinterpret_cast<const char*>(data), size), items, wrong);
  std::string page = kTwitterPageStart;
  append_twitter_items(page, items);
  const std::size_t taken = count(page, "<pagerulecycletag>") - 1;
  if (taken > items.size()) __builtin_trap();
  for (const char* marker : {"<authorbegin>", "<authorend>", "<urlbegin>", "<urlend>", "<contentbegin>",
                             "<contentend>", "<timebegin>", "<timeend>"})
    if (count(page, marker) != taken) __builtin_trap();
  RecentSearchRefusal(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
