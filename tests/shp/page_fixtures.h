// The recorded real pages (third-party, read in place, never copied into the repository)
// and the extraction of one page through the exports.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LorvikSHP.h"
#include "fixtures_dir.h"

namespace lorvik::shp {

// The recorded pages folder, or empty when it is absent (see LORVIK_REQUIRE_FIXTURES).
inline std::filesystem::path pages_folder() { return lorvik::test::fixtures_subdir("pages"); }

// Page numbers ("001", ...) of every page with its true values, in order; none when the
// folder is absent.
inline std::vector<std::string> fixture_pages() {
  std::vector<std::string> pages;
  const std::filesystem::path folder = pages_folder();
  if (folder.empty()) return pages;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.path().extension() == ".json") pages.push_back(entry.path().stem().string());
  }
  std::sort(pages.begin(), pages.end());
  return pages;
}

inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Extraction {
  std::string title;
  std::string body;
  int32_t seconds = 0;
  bool operator==(const Extraction&) const = default;
};

inline Extraction extract_page(const std::string& page) {
  Extraction result;
  void* handle = Lorvik_SHP_Create(page.data(), static_cast<int32_t>(page.size()), nullptr);
  char* text = nullptr;
  if (Lorvik_SHP_GetMainText(handle, &text)) result.body = text;
  Lorvik_SHP_Free(handle, &text);
  if (Lorvik_SHP_GetTitle(handle, nullptr, &text)) result.title = text;
  Lorvik_SHP_Free(handle, &text);
  Lorvik_SHP_GetPublishTime(handle, &result.seconds);
  Lorvik_SHP_Destroy(handle);
  return result;
}

}  // namespace lorvik::shp
