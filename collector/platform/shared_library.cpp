#include "platform/shared_library.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

namespace lorvik::platform {

bool SharedLibrary::load(const std::string& path) {
  unload();
  handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  return handle != nullptr;
}

void SharedLibrary::unload() {
  if (handle) dlclose(handle);
  handle = nullptr;
}

void* SharedLibrary::symbol(const char* name) const { return handle ? dlsym(handle, name) : nullptr; }

std::string program_folder() {
  char path[PATH_MAX];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return ".";
  std::string exe(path, static_cast<std::size_t>(length));
  auto slash = exe.rfind('/');
  return slash == std::string::npos ? "." : exe.substr(0, slash);
}

}  // namespace lorvik::platform
