// Main text and publish time of a fetched article page. When the main-text library
// libLorvikSHP.so lies in the program folder (the folder of the collector program), it is
// loaded at run time and does the work; without it a fetched page has no main text.
#pragma once

#include <string>

namespace lorvik::collector {

// Main text of a GBK page; publishTime gets the page's publish time in seconds, or 0.
// Without the library: an empty text and no time.
std::string get_maintextfromtext(const std::string& page, int& publishTime);

// Loads the library from this path instead of the program folder (tests); false when it
// cannot be loaded (then pages have no main text). An empty path unloads it.
bool load_main_text_library(const std::string& path);

}  // namespace lorvik::collector
