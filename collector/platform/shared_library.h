// Loading a shared library at run time, and the program folder it is looked for in.
#pragma once

#include <string>

namespace lorvik::platform {

class SharedLibrary {
 public:
  SharedLibrary() = default;
  ~SharedLibrary() { unload(); }
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // False when the file is missing or not a loadable library.
  bool load(const std::string& path);
  void unload();
  bool loaded() const { return handle != nullptr; }
  // Address of an exported symbol, or null.
  void* symbol(const char* name) const;

 private:
  void* handle = nullptr;
};

// The folder of the running program file (the program folder).
std::string program_folder();

}  // namespace lorvik::platform
