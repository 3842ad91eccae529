#include "analysis/main_text.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

using CreateFn = void* (*)(const char*, int32_t, const char*);
using GetMainTextFn = unsigned char (*)(void*, char**);
using GetPublishTimeFn = unsigned char (*)(void*, int32_t*);
using FreeFn = void (*)(void*, char**);
using DestroyFn = void (*)(void*);

struct MainTextLibrary {
  void* handle = nullptr;
  CreateFn create = nullptr;
  GetMainTextFn getMainText = nullptr;
  GetPublishTimeFn getPublishTime = nullptr;
  FreeFn freeText = nullptr;
  DestroyFn destroy = nullptr;

  void unload() {
    if (handle) dlclose(handle);
    *this = MainTextLibrary{};
  }

  bool load(const std::string& path) {
    unload();
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    create = reinterpret_cast<CreateFn>(dlsym(handle, "Lorvik_SHP_Create"));
    getMainText = reinterpret_cast<GetMainTextFn>(dlsym(handle, "Lorvik_SHP_GetMainText"));
    getPublishTime = reinterpret_cast<GetPublishTimeFn>(dlsym(handle, "Lorvik_SHP_GetPublishTime"));
    freeText = reinterpret_cast<FreeFn>(dlsym(handle, "Lorvik_SHP_Free"));
    destroy = reinterpret_cast<DestroyFn>(dlsym(handle, "Lorvik_SHP_Destroy"));
    if (!create || !getMainText || !getPublishTime || !freeText || !destroy) {
      unload();
      return false;
    }
    return true;
  }
};

// The folder of the running program: the program folder.
std::string program_folder() {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string exe(path, static_cast<std::size_t>(length));
  auto slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

MainTextLibrary& library() {
  static MainTextLibrary lib = [] {
    MainTextLibrary l;
    l.load(program_folder() + "/libLorvikSHP.so");
    return l;
  }();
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

bool main_text_library_loaded() { return library().handle != nullptr; }

std::string get_maintextfromtext(const std::string& page, int& publishTime) {
  publishTime = 0;
  MainTextLibrary& lib = library();
  if (!lib.handle || page.empty()) return std::string();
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
