/*
 * Reads line-based lists whose tokens are separated by whitespace, throwing when a file cannot be
 * opened. The word and IDF readers convert the first token to GBK and pass over entries they
 * cannot use, with counts kept for the word list only. The project's lists keep their UTF-8
 * tokens, and their callers convert them.
 */
#include "source_lists.h"

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unordered_set>

#include "gbk_convert.h"
#include "gbk_text.h"

namespace lorvik::dictbuild {

namespace {
// Extraction skips any run of whitespace, including the carriage return that getline leaves on
// lines ending in CR LF.
std::vector<std::string> split_blanks(const std::string& line) {
  std::vector<std::string> tokens;
  std::istringstream in(line);
  std::string token;
  while (in >> token) tokens.push_back(token);
  return tokens;
}

// Whether a GBK text holds an ASCII character (trail bytes of two-byte characters can lie in
// the ASCII range, so the text is read character by character).
bool has_ascii(const std::string& text) {
  for (size_t pos = 0; pos < text.size();) {
    const lorvik::twe::GbkChar ch = lorvik::twe::read_gbk_char(text.data(), text.size(), pos);
    // The bytes 81 40 are one character with code 0x8140, so its trail byte 0x40 is not mistaken
    // for '@'.
    if (ch.code < 0x80) return true;
    pos += static_cast<size_t>(ch.length);
  }
  return false;
}

std::ifstream open_or_throw(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return in;
}
}  // namespace

std::string read_file(const std::string& path) {
  std::ifstream in = open_or_throw(path);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::vector<SourceWord> read_word_list(const std::string& path, WordListStats& stats) {
  std::ifstream in = open_or_throw(path);
  std::vector<SourceWord> words;
  std::unordered_set<std::string> seen;
  std::string line;
  while (std::getline(in, line)) {
    const auto tokens = split_blanks(line);
    // The empty test has to come first, as a blank line has no tokens[0].
    if (tokens.empty() || tokens[0][0] == '#') continue;
    ++stats.lines;
    std::optional<std::string> gbk = utf8_to_gbk(tokens[0]);
    if (!gbk) {
      ++stats.withoutGbkForm;
      continue;
    }
    if (has_ascii(*gbk)) {
      ++stats.withAscii;
      continue;
    }
    // The first occurrence wins, with its frequency and tag. Each counted line ends up either in
    // the result or in exactly one of the three skip counters, because every test leaves the loop
    // pass.
    if (!seen.insert(*gbk).second) {
      ++stats.duplicates;
      continue;
    }
    SourceWord word;
    word.gbk = std::move(*gbk);
    // A missing or non-numeric frequency becomes 0, and a missing tag stays empty.
    word.frequency = tokens.size() > 1 ? std::strtoll(tokens[1].c_str(), nullptr, 10) : 0;
    word.pos = tokens.size() > 2 ? tokens[2] : std::string();
    words.push_back(std::move(word));
  }
  return words;
}

std::unordered_map<std::string, double> read_idf_list(const std::string& path) {
  std::ifstream in = open_or_throw(path);
  std::unordered_map<std::string, double> idf;
  std::string line;
  while (std::getline(in, line)) {
    const auto tokens = split_blanks(line);
    if (tokens.size() < 2 || tokens[0][0] == '#') continue;
    std::optional<std::string> gbk = utf8_to_gbk(tokens[0]);
    if (!gbk) continue;
    // emplace leaves an existing entry alone, so for a repeated word the first IDF counts.
    idf.emplace(std::move(*gbk), std::strtod(tokens[1].c_str(), nullptr));
  }
  return idf;
}

std::vector<std::vector<std::string>> read_token_lines(const std::string& path) {
  std::ifstream in = open_or_throw(path);
  std::vector<std::vector<std::string>> lines;
  std::string line;
  while (std::getline(in, line)) {
    auto tokens = split_blanks(line);
    if (tokens.empty() || tokens[0][0] == '#') continue;
    lines.push_back(std::move(tokens));
  }
  return lines;
}

std::vector<std::string> read_first_tokens(const std::string& path) {
  std::vector<std::string> first;
  // Taking tokens[0] needs no check, since read_token_lines returns no empty lines.
  for (auto& tokens : read_token_lines(path)) first.push_back(std::move(tokens[0]));
  return first;
}

}  // namespace lorvik::dictbuild
