#include "util/string_helpers.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <type_traits>
#include <vector>

#include "gbk_char.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lorvik::collector {

namespace {

inline unsigned char byte_at(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

inline bool is_ascii_letter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

inline unsigned char ascii_lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Compares sub with the text at pos. Only one-byte characters of the text are folded: the
// trail byte of a GBK character is compared exactly, so two different GBK characters whose
// trail bytes differ only by letter case never compare equal.
// Inlined into the scan: it runs for every candidate, and the call cost as much as a short compare.
[[gnu::always_inline]] inline bool equal_at(std::string_view text, std::size_t pos, std::string_view sub,
                                            bool caseSensitive) {
  const std::size_t m = sub.size();
  if (caseSensitive) return std::memcmp(text.data() + pos, sub.data(), m) == 0;
  // The same bytes are equal in every reading; most hits are in the rule's own letter case.
  if (std::memcmp(text.data() + pos, sub.data(), m) == 0) return true;
  std::size_t k = 0;
  while (k < m) {
    const unsigned char t = byte_at(text, pos + k);
    const unsigned char s = byte_at(sub, k);
    if (gbk::is_lead_byte(t)) {
      if (t != s) return false;
      if (gbk::char_length(text, pos + k) == 2 && k + 1 < m) {
        if (text[pos + k + 1] != sub[k + 1]) return false;
        k += 2;
        continue;
      }
      ++k;
      continue;
    }
    if (ascii_lower(t) != ascii_lower(s)) return false;
    ++k;
  }
  return true;
}

// Tells whether pos starts a character when the text is read from its beginning. knownStart is
// a character start at or before pos found by an earlier call (moved forward here), so a whole
// search walks the text at most once. After a byte that is not a lead byte a character always
// starts (that byte is a character of its own or ends one). From there to pos stand only lead
// bytes, none of them NUL, so each starts a two-byte character: pos starts one when it lies an
// even number of bytes on, or when the lead byte before it meets a NUL there.
bool starts_character(std::string_view text, std::size_t pos, std::size_t& knownStart) {
  std::size_t from = pos;
  while (from > knownStart && gbk::is_lead_byte(byte_at(text, from - 1))) --from;
  const bool starts = (pos - from) % 2 == 0 || text[pos] == '\0';
  knownStart = starts ? pos : pos + 1;
  return starts;
}

// Calls check(pos) for every position whose first and last byte agree with sub (ASCII case
// folded when asked), in ascending order, until check answers true. Returns that position.
template <typename Check>
std::size_t scan_candidates(std::string_view text, std::string_view sub, bool caseSensitive, Check check) {
  const std::size_t m = sub.size();
  const std::size_t last = text.size() - m;  // last possible start
  const unsigned char first = byte_at(sub, 0);
  const unsigned char tail = byte_at(sub, m - 1);
  const bool foldFirst = !caseSensitive && is_ascii_letter(first);
  const bool foldTail = !caseSensitive && is_ascii_letter(tail);
  const unsigned char firstKey = foldFirst ? ascii_lower(first) : first;
  const unsigned char tailKey = foldTail ? ascii_lower(tail) : tail;
  const char* p = text.data();
  std::size_t pos = 0;
#if defined(__SSE2__)
  // Sixteen starts at a time: the first byte and the last byte of sub must both agree.
  // OR-ing 0x20 maps exactly the two cases of a letter onto its lower-case form; a search whose
  // first and last bytes need no folding (tags: '<' ... '>') skips that step.
  const __m128i firstV = _mm_set1_epi8(static_cast<char>(firstKey));
  const __m128i tailV = _mm_set1_epi8(static_cast<char>(tailKey));
  const __m128i foldFirstV = _mm_set1_epi8(foldFirst ? 0x20 : 0);
  const __m128i foldTailV = _mm_set1_epi8(foldTail ? 0x20 : 0);
  auto blocks = [&](auto fold) {
    while (pos + 16 <= last + 1) {
      __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + pos));
      __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + pos + m - 1));
      if constexpr (decltype(fold)::value) {
        a = _mm_or_si128(a, foldFirstV);
        b = _mm_or_si128(b, foldTailV);
      }
      unsigned mask = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, firstV), _mm_cmpeq_epi8(b, tailV))));
      while (mask) {
        const std::size_t at = pos + static_cast<std::size_t>(__builtin_ctz(mask));
        if (check(at)) return at;
        mask &= mask - 1;
      }
      pos += 16;
    }
    return std::string_view::npos;
  };
  const std::size_t hit = foldFirst || foldTail ? blocks(std::true_type{}) : blocks(std::false_type{});
  if (hit != std::string_view::npos) return hit;
#endif
  for (; pos <= last; ++pos) {
    unsigned char a = byte_at(text, pos);
    unsigned char b = byte_at(text, pos + m - 1);
    if (foldFirst) a |= 0x20;
    if (foldTail) b |= 0x20;
    if (a == firstKey && b == tailKey && check(pos)) return pos;
  }
  return std::string_view::npos;
}

// Prefix function of the pattern for a streaming search.
std::vector<int> prefix_function(std::string_view pattern) {
  std::vector<int> pi(pattern.size(), 0);
  for (std::size_t i = 1; i < pattern.size(); ++i) {
    int k = pi[i - 1];
    while (k > 0 && pattern[i] != pattern[static_cast<std::size_t>(k)])
      k = pi[static_cast<std::size_t>(k) - 1];
    if (pattern[i] == pattern[static_cast<std::size_t>(k)]) ++k;
    pi[i] = k;
  }
  return pi;
}

int step(std::string_view pattern, const std::vector<int>& pi, int state, char c) {
  while (state > 0 && pattern[static_cast<std::size_t>(state)] != c)
    state = pi[static_cast<std::size_t>(state) - 1];
  if (pattern[static_cast<std::size_t>(state)] == c) ++state;
  return state;
}

// Plain left-to-right replacement of every occurrence, without rescanning what was put in.
std::string replace_each_once(std::string_view text, std::string_view oldText, std::string_view newText) {
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (;;) {
    const std::size_t hit = text.find(oldText, pos);
    if (hit == std::string_view::npos) break;
    out.append(text, pos, hit - pos);
    out.append(newText);
    pos = hit + oldText.size();
  }
  out.append(text, pos, std::string_view::npos);
  return out;
}

}  // namespace

std::size_t ekel_Find(std::string_view text, std::string_view sub, int case_sensitive) {
  if (text.empty() || sub.empty() || sub.size() > text.size()) return std::string_view::npos;
  const bool caseSensitive = case_sensitive != 0;
  std::size_t knownStart = 0;
  return scan_candidates(text, sub, caseSensitive, [&](std::size_t pos) {
    return equal_at(text, pos, sub, caseSensitive) && starts_character(text, pos, knownStart);
  });
}

int nli_index_of_string(std::string_view text, std::string_view sub) {
  if (sub.empty()) return -1;
  const std::size_t pos = text.find(sub);
  return pos == std::string_view::npos ? -1 : static_cast<int>(pos);
}

// Repeated "replace the first occurrence, search again from the beginning" gives the same result
// as this one pass: the output so far never holds an occurrence, so the next first occurrence
// either ends inside the bytes just produced or lies wholly in the unread input. A streaming
// automaton finds the first kind; the second kind is found with a plain search when the
// automaton holds no partial match. Time stays linear in the text plus the replaced bytes.
std::string nli_replace_with_string(std::string_view text, std::string_view old_text,
                                    std::string_view new_text) {
  if (old_text.empty()) return std::string(text);
  // With new_text containing old_text the repetition would never end; replace each
  // occurrence once instead.
  if (new_text.find(old_text) != std::string_view::npos) return replace_each_once(text, old_text, new_text);

  const std::vector<int> pi = prefix_function(old_text);
  const int m = static_cast<int>(old_text.size());
  std::string out;
  out.reserve(text.size());
  std::string pending;  // bytes still to be read before the rest of the text, last one first
  std::string_view rest = text;
  int state = 0;  // length of the longest end of out that begins old_text

  auto feed = [&](char c) {
    out.push_back(c);
    state = step(old_text, pi, state, c);
    if (state < m) return;
    out.resize(out.size() - static_cast<std::size_t>(m));
    pending.append(new_text.rbegin(), new_text.rend());
    // The partial match at the new end of out depends only on its last m - 1 bytes.
    state = 0;
    const std::size_t from =
        out.size() > static_cast<std::size_t>(m - 1) ? out.size() - static_cast<std::size_t>(m - 1) : 0;
    for (std::size_t i = from; i < out.size(); ++i) state = step(old_text, pi, state, out[i]);
  };

  for (;;) {
    if (!pending.empty()) {
      const char c = pending.back();
      pending.pop_back();
      feed(c);
      continue;
    }
    if (rest.empty()) break;
    if (state > 0) {
      const char c = rest.front();
      rest.remove_prefix(1);
      feed(c);
      continue;
    }
    const std::size_t hit = rest.find(old_text);
    if (hit == std::string_view::npos) {
      out.append(rest);
      break;
    }
    out.append(rest.substr(0, hit));
    rest.remove_prefix(hit + static_cast<std::size_t>(m));
    pending.append(new_text.rbegin(), new_text.rend());
    state = 0;
    const std::size_t from =
        out.size() > static_cast<std::size_t>(m - 1) ? out.size() - static_cast<std::size_t>(m - 1) : 0;
    for (std::size_t i = from; i < out.size(); ++i) state = step(old_text, pi, state, out[i]);
  }
  return out;
}

std::string nli_sub_string_middle(std::string_view text, int begin, int end) {
  const int size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
  begin = std::clamp(begin, 0, size);
  end = std::clamp(end, 0, size);
  if (begin >= end) return std::string();
  return std::string(text.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

std::string HtmToTxt(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  std::size_t pos = 0;
  while (pos < input.size()) {
    const std::size_t open = input.find('<', pos);
    if (open == std::string_view::npos) {
      out.append(input.substr(pos));
      break;
    }
    out.append(input.substr(pos, open - pos));
    const std::size_t close = input.find('>', open + 1);
    if (close == std::string_view::npos) break;  // an unclosed tag drops the rest
    pos = close + 1;
  }
  return out;
}

// Removes the one-byte characters of the text that a file name cannot hold and widens "%".
// Walking by character keeps a GBK character whose trail byte happens to be "\" or "|" intact.
namespace {

// The second byte of a real GBK character: 0x40..0xFE without 0x7F. Separators and control
// characters are outside this range.
bool can_end_gbk_character(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string normalfilename(std::string_view text) {
  static const char kRemoved[] = "\\/:*?\"<>|";
  static const char kFullWidthPercent[] = "\xA3\xA5";  // "％" in GBK
  std::string out;
  out.reserve(text.size() + 8);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t len = gbk::char_length(text, pos);
    const char c = text[pos];
    const bool strayLead = len == 2 ? !can_end_gbk_character(static_cast<unsigned char>(text[pos + 1]))
                                    : gbk::is_lead_byte(static_cast<unsigned char>(c));
    if (strayLead) {
      // Dropped, and what follows it is a character of its own; a lead byte left at the end would
      // join the text appended to the name.
      ++pos;
      continue;
    }
    if (len == 1 && c == '%') {
      out.append(kFullWidthPercent);
    } else if (len == 1 &&
               (is_control(static_cast<unsigned char>(c)) || std::strchr(kRemoved, c) != nullptr)) {
      // dropped
    } else {
      out.append(text.substr(pos, len));
    }
    pos += len;
  }
  return out;
}

std::string file_name_component(std::string_view text) {
  std::string name = normalfilename(text);
  if (name.find_first_not_of('.') == std::string::npos) return "_";
  return name;
}

int strtoint(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  long long value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    if (value > INT_MAX) value = INT_MAX;  // saturate instead of overflowing
    ++pos;
  }
  if (negative) return 0;
  return static_cast<int>(value);
}

}  // namespace lorvik::collector
