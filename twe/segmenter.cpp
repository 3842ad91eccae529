#include "segmenter.h"

#include "gbk_text.h"

namespace lorvik::twe {

namespace {

bool is_ascii_letter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_ascii_digit(int c) { return c >= '0' && c <= '9'; }

// A character that starts no dictionary word: letter and digit runs are one unit each,
// a blank is dropped, anything else is one unknown token. Returns the position after it.
size_t emit_lone_unit(const char* text, size_t length, size_t pos, GbkChar ch, std::vector<int32_t>& tokens) {
  size_t next = pos + static_cast<size_t>(ch.length);
  if (ch.length == 1 && is_ascii_letter(ch.code)) {
    while (next < length && is_ascii_letter(static_cast<unsigned char>(text[next]))) ++next;
  } else if (ch.length == 1 && is_ascii_digit(ch.code)) {
    while (next < length && is_ascii_digit(static_cast<unsigned char>(text[next]))) ++next;
  }
  if (!(ch.length == 1 && ch.code == ' ')) tokens.push_back(kNoWord);
  return next;
}

}  // namespace

size_t segment(const WordDictionary& dict, const char* text, size_t length, std::vector<int32_t>& tokens) {
  tokens.clear();
  tokens.reserve(length);
  const WalkCell* cells = dict.walk_cells();
  const int32_t* cellWords = dict.cell_words();
  const int32_t* charMap = dict.char_map();
  const RootStep* rootSteps = dict.root_steps();
  const int64_t lastCell = dict.last_cell();

  size_t pos = 0;
  while (pos < length) {
    const GbkChar first = read_gbk_char(text, length, pos);
    const RootStep root = rootSteps[first.code];
    if (root.state < 0) {
      pos = emit_lone_unit(text, length, pos, first, tokens);
      continue;
    }
    // Longest match from pos: the token is the longest word found on the way (its cell in
    // wordState), or the first character alone where none is. The walk stops at the first
    // character without a cell, at a leaf, or at the end of the text.
    size_t after = pos + static_cast<size_t>(first.length);
    size_t end = after;
    int64_t state = root.state;
    int32_t cellBase = root.base;
    int64_t wordState = -1;
    for (;;) {
      int64_t base = cellBase;
      if (cellBase < 0) {
        wordState = state;
        __builtin_prefetch(&cellWords[wordState]);
        end = after;
        base = -static_cast<int64_t>(cellBase);
        if (base == state) break;
      }
      if (after == length) break;
      const GbkChar ch = read_gbk_char(text, length, after);
      const int32_t offset = charMap[ch.code];
      const int64_t t = base + offset;
      if (offset == -1 || t < 0 || t > lastCell || cells[t].check != state) break;
      state = t;
      cellBase = cells[t].base;
      after += static_cast<size_t>(ch.length);
    }
    tokens.push_back(wordState < 0 ? kNoWord : cellWords[wordState]);
    pos = end;
  }
  return tokens.size();
}

}  // namespace lorvik::twe
