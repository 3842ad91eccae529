// The lock of a program folder: an exclusive advisory lock on one file, held as long as the
// object lives and released by the system when the process ends however it ends. The holder's
// process number is written into the file so a second start can say who holds it.
#pragma once

#include <string>

namespace lorvik::platform {

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock on the file (created when missing). false when another process holds it
  // (holder: the process number it wrote) or the file cannot be opened (error: the cause).
  bool acquire(const std::string& gbkPath, std::string& holder, std::string& error);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

}  // namespace lorvik::platform
