// The site table: host suffix -> site name, category, weight, read from a GBK text file.
// File format: lines starting with "//" are comments, empty lines are skipped, every other line is
// host-suffix TAB name TAB category TAB weight (category and weight decimal). Lines that do not
// have that form are skipped, so one bad line costs only its own entry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace lorvik::websiteclassify {

struct SiteEntry {
  std::string name;      // GBK, at most kMaxNameBytes
  std::string category;  // decimal digits, at most kMaxNumberBytes
  std::string weight;    // decimal digits, at most kMaxNumberBytes
};

inline constexpr std::size_t kMaxNameBytes = 99;
inline constexpr std::size_t kMaxNumberBytes = 9;

class SiteTable {
 public:
  // Replaces the entries with those of the file; false (and no entries) when it cannot be read.
  bool load(const std::string& path);
  // Parses table text; returns the number of entries taken.
  std::size_t parse(std::string_view text);
  void clear() { entries_.clear(); }
  std::size_t size() const { return entries_.size(); }

  // The entry of the longest suffix of host that is in the table, matched on whole labels.
  const SiteEntry* find(std::string_view host) const;

 private:
  std::unordered_map<std::string, SiteEntry> entries_;
};

// Cuts a GBK text to at most max_bytes without splitting a two-byte character.
std::string cut_gbk(std::string_view text, std::size_t max_bytes);

}  // namespace lorvik::websiteclassify
