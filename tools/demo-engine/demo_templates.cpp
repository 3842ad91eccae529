#include "demo_templates.h"

#include <stdexcept>

#include "demo_template_texts.h"
#include "platform/encoding.h"
#include "gbk_char.h"

namespace lorvik::demo {

namespace {

// Entries of one template file: lines that are neither blank nor comments, converted to GBK.
std::vector<std::string> entries_of(const std::string& name) {
  const auto& texts = template_texts();
  auto found = texts.find(name);
  if (found == texts.end()) throw std::runtime_error("demo engine template missing: " + name);
  std::vector<std::string> entries;
  std::string_view text = found->second;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    entries.push_back(platform::utf8_to_gbk(line));
  }
  if (entries.empty()) throw std::runtime_error("demo engine template empty: " + name);
  return entries;
}

}  // namespace

const DemoTemplates& templates() {
  static const DemoTemplates loaded = [] {
    DemoTemplates t;
    t.titles = entries_of("titles");
    t.places = entries_of("places");
    t.sources = entries_of("sources");
    t.summaries = entries_of("summaries");
    t.paragraphs = entries_of("paragraphs");
    t.bodyWord = entries_of("body_word");
    t.orgs = entries_of("orgs");
    t.editors = entries_of("editors");
    t.channels = entries_of("channels");
    t.hot = entries_of("hot");
    t.footer = entries_of("footer");
    return t;
  }();
  return loaded;
}

std::string fill_template(std::string_view pattern, const TemplateFill& fill) {
  std::string out;
  out.reserve(pattern.size() + 64);
  for (std::size_t pos = 0; pos < pattern.size();) {
    // Placeholders are three ASCII bytes; step whole GBK characters, whose trail byte may be "{".
    if (gbk::char_length(pattern, pos) == 2) {
      out.append(pattern.substr(pos, 2));
      pos += 2;
      continue;
    }
    if (pattern[pos] == '{' && pos + 2 < pattern.size() && pattern[pos + 2] == '}') {
      const std::string* value = nullptr;
      switch (pattern[pos + 1]) {
        case 'q':
          value = &fill.query;
          break;
        case 'p':
          value = &fill.place;
          break;
        case 's':
          value = &fill.source;
          break;
        case 'o':
          value = &fill.org;
          break;
        case 'b':
          value = &fill.bodyWord;
          break;
        case 'e':
          value = &fill.editor;
          break;
        default:
          break;
      }
      if (value) {
        out += *value;
        pos += 3;
        continue;
      }
    }
    out += pattern[pos++];
  }
  return out;
}

}  // namespace lorvik::demo
