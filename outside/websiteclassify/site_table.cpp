#include "site_table.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "gbk_char.h"

namespace lorvik::websiteclassify {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::vector<std::string_view> split_tabs(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

// A decimal integer text short enough for the caller's 9-byte field.
bool is_decimal(std::string_view s) {
  if (s.empty() || s.size() > kMaxNumberBytes) return false;
  std::size_t i = s.front() == '-' ? 1 : 0;
  if (i == s.size()) return false;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return false;
  return true;
}

// Host suffixes are stored lower-case without leading or trailing dots.
std::string normal_suffix(std::string_view s) {
  while (!s.empty() && s.front() == '.') s.remove_prefix(1);
  while (!s.empty() && s.back() == '.') s.remove_suffix(1);
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::string cut_gbk(std::string_view text, std::size_t max_bytes) {
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t len = gbk::char_length(text, end);
    if (end + len > max_bytes) break;
    end += len;
  }
  return std::string(text.substr(0, end));
}

bool SiteTable::load(const std::string& path) {
  entries_.clear();
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return false;
  parse(text.str());
  return true;
}

std::size_t SiteTable::parse(std::string_view text) {
  std::size_t taken = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.substr(0, 2) == "//") continue;

    const std::vector<std::string_view> fields = split_tabs(line);
    if (fields.size() < 4) continue;
    const std::string suffix = normal_suffix(trim(fields[0]));
    const std::string_view name = trim(fields[1]);
    const std::string_view category = trim(fields[2]);
    const std::string_view weight = trim(fields[3]);
    if (suffix.empty() || name.empty() || !is_decimal(category) || !is_decimal(weight)) continue;

    // A repeated suffix keeps its first entry, so an appended line cannot silently change a site.
    if (entries_
            .try_emplace(suffix,
                         SiteEntry{cut_gbk(name, kMaxNameBytes), std::string(category), std::string(weight)})
            .second)
      ++taken;
  }
  return taken;
}

const SiteEntry* SiteTable::find(std::string_view host) const {
  std::string key(host);
  for (std::size_t from = 0; from < host.size();) {
    if (auto it = entries_.find(key.substr(from)); it != entries_.end()) return &it->second;
    const std::size_t dot = host.find('.', from);
    if (dot == std::string_view::npos) break;
    from = dot + 1;
  }
  return nullptr;
}

}  // namespace lorvik::websiteclassify
