/* libLorvikSHP: main text, title and publish time of one HTML page.
 *
 * The page is handed over as raw bytes in its own encoding (normally GBK); every text handed
 * back is GBK as well. Results are computed on first request and cached in the handle.
 * Strings handed out are owned by the caller until given back through Lorvik_SHP_Free.
 * Different handles may be used from different threads at once; one handle from one thread. */
#ifndef LORVIK_SHP_H
#define LORVIK_SHP_H

#include <stdint.h>

#if defined(LORVIK_SHP_BUILDING)
#define LORVIK_SHP_API __attribute__((visibility("default")))
#else
#define LORVIK_SHP_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Parses the first htmlLength bytes of html. pageUrl may be null or empty.
 * Returns null only when memory runs out. */
LORVIK_SHP_API void* Lorvik_SHP_Create(const char* html, int32_t htmlLength, const char* pageUrl);

/* Stores a new zero-terminated copy of the main text through text (possibly "").
 * Returns 1, or 0 for a null handle (nothing written) or when the copy cannot be allocated
 * (null stored). */
LORVIK_SHP_API unsigned char Lorvik_SHP_GetMainText(void* handle, char** text);

/* Same for the title. The second argument is not read; the result goes through the third. */
LORVIK_SHP_API unsigned char Lorvik_SHP_GetTitle(void* handle, void* unused, char** text);

/* Stores the publish time in seconds since 1970 (local time of the process), or 0 when the
 * page has none, and returns 1. Returns 0 for a null handle or null seconds (nothing written)
 * and when the time could not be computed for lack of memory (0 stored). */
LORVIK_SHP_API unsigned char Lorvik_SHP_GetPublishTime(void* handle, int32_t* seconds);

/* Frees *text if text and *text are non-null and sets *text to null. handle is not read. */
LORVIK_SHP_API void Lorvik_SHP_Free(void* handle, char** text);

/* Destroys the handle and everything it holds. A null handle is ignored. */
LORVIK_SHP_API void Lorvik_SHP_Destroy(void* handle);

#ifdef __cplusplus
}
#endif

#endif
