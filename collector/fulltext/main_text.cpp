#include "fulltext/main_text.h"

#include <climits>
#include <cstdint>
#include <mutex>
#include <string>

#include "LorvikSHP.h"
#include "platform/shared_library.h"

namespace lorvik::collector {

namespace {

// The exports' types come from the library's own header; the library itself is loaded at run
// time, never linked.
using CreateFn = decltype(&::Lorvik_SHP_Create);
using GetMainTextFn = decltype(&::Lorvik_SHP_GetMainText);
using GetPublishTimeFn = decltype(&::Lorvik_SHP_GetPublishTime);
using FreeFn = decltype(&::Lorvik_SHP_Free);
using DestroyFn = decltype(&::Lorvik_SHP_Destroy);

// The library's exports, looked up once it is loaded.
struct MainTextLibrary {
  platform::SharedLibrary file;
  CreateFn create = nullptr;
  GetMainTextFn getMainText = nullptr;
  GetPublishTimeFn getPublishTime = nullptr;
  FreeFn freeText = nullptr;
  DestroyFn destroy = nullptr;

  void unload() {
    file.unload();
    create = nullptr;
    getMainText = nullptr;
    getPublishTime = nullptr;
    freeText = nullptr;
    destroy = nullptr;
  }

  bool load(const std::string& path) {
    unload();
    if (!file.load(path)) return false;
    create = reinterpret_cast<CreateFn>(file.symbol("Lorvik_SHP_Create"));
    getMainText = reinterpret_cast<GetMainTextFn>(file.symbol("Lorvik_SHP_GetMainText"));
    getPublishTime = reinterpret_cast<GetPublishTimeFn>(file.symbol("Lorvik_SHP_GetPublishTime"));
    freeText = reinterpret_cast<FreeFn>(file.symbol("Lorvik_SHP_Free"));
    destroy = reinterpret_cast<DestroyFn>(file.symbol("Lorvik_SHP_Destroy"));
    if (!create || !getMainText || !getPublishTime || !freeText || !destroy) {
      unload();
      return false;
    }
    return true;
  }
};

// Looked for on first use beside the collector (the build tree's program folder), else in the
// private library folder of an installed suite (<prefix>/bin/../lib/lorvik).
MainTextLibrary& library() {
  static MainTextLibrary lib;
  static std::once_flag once;
  std::call_once(once, [] {
    if (!lib.load(platform::program_folder() + "/libLorvikSHP.so"))
      lib.load(platform::program_folder() + "/../lib/lorvik/libLorvikSHP.so");
  });
  return lib;
}

}  // namespace

bool load_main_text_library(const std::string& path) {
  if (path.empty()) {
    library().unload();
    return false;
  }
  return library().load(path);
}

std::string get_maintextfromtext(const std::string& page, int& publishTime) {
  publishTime = 0;
  MainTextLibrary& lib = library();
  if (!lib.file.loaded() || page.empty()) return std::string();
  const int32_t length = page.size() > INT32_MAX ? INT32_MAX : static_cast<int32_t>(page.size());
  void* document = lib.create(page.data(), length, "");
  if (!document) return std::string();
  std::string text;
  char* block = nullptr;
  if (lib.getMainText(document, &block) && block) text = block;
  lib.freeText(document, &block);
  int32_t seconds = 0;
  if (lib.getPublishTime(document, &seconds)) publishTime = seconds;
  lib.destroy(document);
  return text;
}

}  // namespace lorvik::collector
