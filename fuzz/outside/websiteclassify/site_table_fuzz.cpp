// Table text and a link from one input (split at the first NUL byte): the table is parsed, the
// link's host is looked up; answers stay within their sizes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "link_host.h"
#include "site_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view table = input.substr(0, split);
  const std::string_view link = split == std::string_view::npos ? input : input.substr(split + 1);

  lorvik::websiteclassify::SiteTable sites;
  sites.parse(table);
  const std::string host = lorvik::websiteclassify::link_host(link);
  if (const lorvik::websiteclassify::SiteEntry* entry = sites.find(host)) {
    if (entry->name.size() > lorvik::websiteclassify::kMaxNameBytes ||
        entry->category.size() > lorvik::websiteclassify::kMaxNumberBytes ||
        entry->weight.size() > lorvik::websiteclassify::kMaxNumberBytes)
      __builtin_trap();
  }
  return 0;
}
