#include "setup/site_list_loader.h"

#include <string>

#include "core/process_state.h"
#include "platform/console.h"
#include "platform/filesystem.h"
#include "util/text_fields.h"

namespace lorvik::collector {

namespace {

constexpr int kMaxSiteCount = 9999;

}  // namespace

int InitializeSearchWebsiteFromText() {
  processState.SearchWebsitelist.assign(1, std::string());
  processState.SearchWebsiteNum = 1;
  std::string text, error;
  if (!platform::read_file("sitelist.txt", text, error)) {
    platform::console_printf("Error: cannot open file 5 %s to read.\n%s: %s\n", "sitelist.txt",
                             "sitelist.txt", error.c_str());
    return 0;
  }
  std::size_t start = 0;
  while (start < text.size() && processState.SearchWebsiteNum <= kMaxSiteCount - 1) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string::npos ? text.size() : end + 1;
    std::string line = text.substr(start, next - start);
    start = next;
    if (line.size() <= 1 || line.compare(0, 2, "//") == 0) continue;
    // The line end is removed; a carriage return of a line edited on Windows with it.
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    processState.SearchWebsitelist.push_back(cut_to_field(line, 100));
    ++processState.SearchWebsiteNum;
  }
  return 0;
}

}  // namespace lorvik::collector
