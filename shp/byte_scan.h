// Finding the next of a few given bytes, 16 bytes at a time where the CPU has SSE2
// (every x86-64 does), byte by byte elsewhere. The tokenizer spends most of its time
// walking over ordinary text and tag bytes, so this is its inner loop.
#pragma once

#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lorvik::shp {

// Position of the first byte at or after from that equals one of the bytes of stops
// (at most 5), or text.size().
inline size_t find_first_byte_of(std::string_view text, size_t from, std::string_view stops) {
  const size_t n = text.size();
  size_t pos = from;
#if defined(__SSE2__)
  __m128i wanted[5];
  const size_t count = stops.size() < 5 ? stops.size() : 5;
  for (size_t k = 0; k < count; ++k) wanted[k] = _mm_set1_epi8(stops[k]);
  while (pos + 16 <= n) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
    __m128i hits = _mm_cmpeq_epi8(block, wanted[0]);
    for (size_t k = 1; k < count; ++k) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(block, wanted[k]));
    const int mask = _mm_movemask_epi8(hits);
    if (mask != 0) return pos + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    pos += 16;
  }
#endif
  for (; pos < n; ++pos) {
    for (char stop : stops) {
      if (text[pos] == stop) return pos;
    }
  }
  return n;
}

}  // namespace lorvik::shp
