#include "segmenter.h"

#include "gbk_text.h"

namespace twe {

namespace {

bool IsAsciiLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(int c) { return c >= '0' && c <= '9'; }

// A character that starts no dictionary word: letter and digit runs are one unit each,
// a blank is dropped, anything else is one unknown token. Returns the position after it.
size_t EmitLoneUnit(const char* text, size_t length, size_t pos, GbkChar ch, std::vector<int32_t>& tokens) {
  size_t next = pos + static_cast<size_t>(ch.length);
  if (ch.length == 1 && IsAsciiLetter(ch.code)) {
    while (next < length && IsAsciiLetter(static_cast<unsigned char>(text[next]))) ++next;
  } else if (ch.length == 1 && IsAsciiDigit(ch.code)) {
    while (next < length && IsAsciiDigit(static_cast<unsigned char>(text[next]))) ++next;
  }
  if (!(ch.length == 1 && ch.code == ' ')) tokens.push_back(kNoWord);
  return next;
}

}  // namespace

size_t Segment(const WordDictionary& dict, const char* text, size_t length, std::vector<int32_t>& tokens) {
  tokens.clear();
  tokens.reserve(length);
  const DictCell* cells = dict.Cells();
  const int32_t* charMap = dict.CharMap();
  const int64_t lastCell = dict.LastCell();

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
    const GbkChar ch = ReadGbkChar(text, length, pos);
    const size_t after = pos + static_cast<size_t>(ch.length);
    const int32_t offset = charMap[ch.code];
    const int64_t t = base + offset;
    if (offset == -1 || t < 0 || t > lastCell || cells[t].check != state) {
      if (fallbackLength > 0) {
        emitFallback();
      } else {
        reset(EmitLoneUnit(text, length, pos, ch, tokens));
      }
      continue;
    }
    state = t;
    const int32_t cellBase = cells[t].base;
    if (cellBase < 0) {
      fallbackWord = cells[t].word;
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

}  // namespace twe
