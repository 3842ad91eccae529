// Fuzz target: any bytes as a page, through Create and all three queries. Asking twice
// must give the same answers, since the results are cached from one parse.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "LorvikSHP.h"

namespace {

std::string query(void* handle, bool title) {
  char* text = nullptr;
  const unsigned char ok =
      title ? Lorvik_SHP_GetTitle(handle, nullptr, &text) : Lorvik_SHP_GetMainText(handle, &text);
  if (!ok || text == nullptr) std::abort();
  std::string copy = text;
  Lorvik_SHP_Free(handle, &text);
  if (text != nullptr) std::abort();
  return copy;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  // The page is copied into a block of its exact size, so reads past the end are caught.
  auto* page = static_cast<char*>(std::malloc(size == 0 ? 1 : size));
  if (size > 0) std::memcpy(page, data, size);
  void* handle = Lorvik_SHP_Create(page, static_cast<int32_t>(size), "http://127.0.0.1/page.html");
  if (handle == nullptr) std::abort();

  int32_t seconds = -1;
  if (!Lorvik_SHP_GetPublishTime(handle, &seconds) || seconds < 0) std::abort();
  const std::string body = query(handle, false);
  const std::string title = query(handle, true);
  int32_t again = -1;
  Lorvik_SHP_GetPublishTime(handle, &again);
  if (again != seconds || query(handle, false) != body || query(handle, true) != title) std::abort();

  Lorvik_SHP_Destroy(handle);
  std::free(page);
  return 0;
}
