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
  const int64_t lastCell = dict.last_cell();

  // Scanner state: token start, fallback length and word, current state and base.
  size_t pos = 0;
  size_t start = 0;
  size_t fallbackLength = 0;
  int32_t fallbackWord = kNoWord;
  int64_t state = kRootState;
  int64_t base = 0;
  auto reset = [&](size_t at) {
    fallbackWord = kNoWord;
    fallbackLength = 0;
    state = kRootState;
    base = 0;
    start = at;
    pos = at;
  };
  // Ends the walk with its best fallback and rescans from just after it.
  auto emitFallback = [&]() {
    tokens.push_back(fallbackWord);
    reset(start + fallbackLength);
  };

  while (pos < length) {
    const GbkChar ch = read_gbk_char(text, length, pos);
    const size_t after = pos + static_cast<size_t>(ch.length);
    const int32_t offset = charMap[ch.code];
    const int64_t t = base + offset;
    if (offset == -1 || t < 0 || t > lastCell || cells[t].check != state) {
      if (fallbackLength > 0) {
        emitFallback();
      } else {
        reset(emit_lone_unit(text, length, pos, ch, tokens));
      }
      continue;
    }
    state = t;
    const int32_t cellBase = cells[t].base;
    if (cellBase < 0) {
      fallbackWord = cellWords[t];
      fallbackLength = after - start;
      base = -static_cast<int64_t>(cellBase);
      if (base == t) {
        tokens.push_back(fallbackWord);
        reset(after);
      } else {
        pos = after;
      }
    } else {
      base = cellBase;
      if (fallbackLength == 0) fallbackLength = static_cast<size_t>(ch.length);
      if (after == length) {
        emitFallback();
      } else {
        pos = after;
      }
    }
  }
  if (fallbackLength > 0) tokens.push_back(fallbackWord);
  return tokens.size();
}

}  // namespace lorvik::twe
