// The C exports: thin wrappers that own no logic of their own. No exception may leave
// them; running out of memory is reported by a null handle or a 0 result.
#include "LorvikSHP.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "main_text_selection.h"
#include "page_document.h"
#include "publish_time.h"
#include "title_extraction.h"

using lorvik::shp::PageDocument;

namespace {

PageDocument* documentOf(void* handle) { return static_cast<PageDocument*>(handle); }

// Hands out a malloc'ed zero-terminated copy; null when the block cannot be allocated.
char* copyOut(const std::string& text) {
  auto* block = static_cast<char*>(std::malloc(text.size() + 1));
  if (block == nullptr) return nullptr;
  std::memcpy(block, text.data(), text.size());
  block[text.size()] = '\0';
  return block;
}

template <typename Compute>
unsigned char storeText(void* handle, char** text, Compute compute) {
  PageDocument* document = documentOf(handle);
  if (document == nullptr || text == nullptr) return 0;
  try {
    *text = copyOut(compute(*document));
  } catch (const std::bad_alloc&) {
    *text = nullptr;
  }
  return *text != nullptr ? 1 : 0;
}

}  // namespace

extern "C" {

LORVIK_SHP_API void* Lorvik_SHP_Create(const char* html, int32_t htmlLength, const char* pageUrl) {
  try {
    return new PageDocument(html, htmlLength, pageUrl);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

LORVIK_SHP_API unsigned char Lorvik_SHP_GetMainText(void* handle, char** text) {
  return storeText(handle, text, [](PageDocument& document) -> const std::string& {
    return lorvik::shp::main_text(document);
  });
}

LORVIK_SHP_API unsigned char Lorvik_SHP_GetTitle(void* handle, void* /*unused*/, char** text) {
  return storeText(handle, text,
                   [](PageDocument& document) -> const std::string& { return lorvik::shp::title(document); });
}

LORVIK_SHP_API unsigned char Lorvik_SHP_GetPublishTime(void* handle, int32_t* seconds) {
  PageDocument* document = documentOf(handle);
  if (document == nullptr || seconds == nullptr) return 0;
  try {
    *seconds = lorvik::shp::publish_time(*document);
  } catch (const std::bad_alloc&) {
    // No time could be computed: say so, and leave no stale value for a caller that
    // does not look at the result.
    *seconds = 0;
    return 0;
  }
  return 1;
}

LORVIK_SHP_API void Lorvik_SHP_Free(void* /*handle*/, char** text) {
  if (text == nullptr || *text == nullptr) return;
  std::free(*text);
  *text = nullptr;
}

LORVIK_SHP_API void Lorvik_SHP_Destroy(void* handle) { delete documentOf(handle); }

}  // extern "C"
