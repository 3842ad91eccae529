// Public interface of libLorvikTWE: word segmentation, keyword extraction and text
// fingerprints for GBK-encoded Chinese text. All texts in and out are GBK, zero-terminated.
// Dictionary files are read from ./dict/ relative to the caller's current folder.
// Calls must not overlap; Lorvik_TWE_Finger2 touches no global state.
//
// Memory: beyond the loaded dictionaries, one Lorvik_TWE_Perform or Lorvik_TWE_Finger call needs
// at most 16 bytes per byte of text plus 4 MB (about 6 bytes per byte on news prose), and what
// grows with the text is released before the call returns. Of the 4 MB, about 2 MB are tables of
// one entry per dictionary word that the first call makes and later calls reuse until
// Lorvik_TWE_Exit.
#ifndef LORVIK_TWE_H
#define LORVIK_TWE_H

#include <stddef.h>
#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>  // C's bool (_Bool) has the size and values of C++'s bool on this platform
#endif

#if defined(LORVIK_TWE_BUILDING)
#define LORVIK_TWE_API __attribute__((visibility("default")))
#else
#define LORVIK_TWE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// One keyword of a result: shared with callers byte for byte (272 bytes, little-endian).
typedef struct KeywordRecord {
  char text[256];       // GBK, zero-terminated
  double weight;        // 1.0 for the best keyword (plus any user-dictionary boost)
  int32_t occurrences;  // how often the keyword occurs in the text
  int32_t padding;      // always zero
} KeywordRecord;

// Loads the dictionaries; true when ready. A second call changes nothing.
LORVIK_TWE_API bool Lorvik_TWE_Init(void);
// Releases everything Lorvik_TWE_Init made; Init may be called again afterwards.
LORVIK_TWE_API void Lorvik_TWE_Exit(void);
// Best keywords of text, at most count. Returns an array of count zero-filled-then-set records
// (give it back with Lorvik_TWE_Free) and sets *n to the number filled; null when not initialised.
LORVIK_TWE_API KeywordRecord* Lorvik_TWE_Perform(const char* text, int count, int* n);
// Releases an array returned by Lorvik_TWE_Perform; null is ignored.
LORVIK_TWE_API void Lorvik_TWE_Free(KeywordRecord* records);
// 28-bit fingerprint of a text from its best keywords; 0 when not initialised.
LORVIK_TWE_API int Lorvik_TWE_Finger(const char* text);
// 28-bit fingerprint of the first min(count, 4) keyword texts; 0 for null records.
LORVIK_TWE_API int Lorvik_TWE_Finger2(const KeywordRecord* records, int count);

#ifdef __cplusplus
}  // extern "C"
#endif

// The record layout and the one-byte result of Lorvik_TWE_Init are fixed for callers.
#if defined(__cplusplus)
static_assert(sizeof(KeywordRecord) == 272, "KeywordRecord must stay 272 bytes");
static_assert(offsetof(KeywordRecord, weight) == 256, "weight at byte 256");
static_assert(offsetof(KeywordRecord, occurrences) == 264, "occurrences at byte 264");
static_assert(offsetof(KeywordRecord, padding) == 268, "padding at byte 268");
static_assert(sizeof(bool) == 1, "the boolean result is one byte");
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(KeywordRecord) == 272, "KeywordRecord must stay 272 bytes");
_Static_assert(offsetof(KeywordRecord, weight) == 256, "weight at byte 256");
_Static_assert(offsetof(KeywordRecord, occurrences) == 264, "occurrences at byte 264");
_Static_assert(offsetof(KeywordRecord, padding) == 268, "padding at byte 268");
_Static_assert(sizeof(bool) == 1, "the boolean result is one byte");
#endif

#endif  // LORVIK_TWE_H
