// The demo engine's word lists and sentence patterns (templates/*.txt), in GBK.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lorvik::demo {

struct DemoTemplates {
  std::vector<std::string> titles, places, sources, summaries, paragraphs, bodyWord, orgs, editors, channels,
      hot, footer;
};

// Loaded and converted to GBK once; every list holds at least one entry.
const DemoTemplates& templates();

// What the placeholders of a pattern stand for (all GBK).
struct TemplateFill {
  std::string query;     // {q}
  std::string place;     // {p}
  std::string source;    // {s}
  std::string org;       // {o}
  std::string bodyWord;  // {b}
  std::string editor;    // {e}
};

// The pattern with every placeholder replaced; an unknown placeholder stays as written.
std::string fill_template(std::string_view pattern, const TemplateFill& fill);

// Entry number index of a list, wrapping around.
inline const std::string& pick(const std::vector<std::string>& list, std::uint64_t index) {
  return list[index % list.size()];
}

}  // namespace lorvik::demo
