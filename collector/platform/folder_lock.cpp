#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/filesystem.h"

namespace lorvik::platform {

namespace {

constexpr int kAttempts = 5;
constexpr useconds_t kRetryMicroseconds = 50000;

}  // namespace

FolderLock::~FolderLock() { release(); }

void FolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the descriptor drops the lock
  fd_ = -1;
}

bool FolderLock::acquire(const std::string& gbkPath, std::string& holder, std::string& error) {
  release();
  holder.clear();
  error.clear();
  // Close-on-exec: a program the collector starts (the spreadsheet) must not keep the lock.
  const int fd = ::open(native_path(gbkPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = error_text(errno);
    return false;
  }
  // A look by the task manager holds a shared lock for a moment: a few short retries tell that
  // apart from a collector, which holds the lock for its whole run.
  int rc = -1;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {}
    if (rc == 0 || errno != EWOULDBLOCK) break;
    if (attempt + 1 < kAttempts) ::usleep(kRetryMicroseconds);
  }
  if (rc != 0) {
    const int cause = errno;
    if (cause == EWOULDBLOCK) {
      char buffer[32];
      const ssize_t got = ::pread(fd, buffer, sizeof buffer - 1, 0);
      if (got > 0) {
        holder.assign(buffer, static_cast<std::size_t>(got));
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
      }
    } else {
      error = error_text(cause);
    }
    ::close(fd);
    return false;
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  // Without the number the lock still holds; a second start then names no process.
  if (::ftruncate(fd, 0) == 0) {
    const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    (void)written;
  }
  fd_ = fd;
  return true;
}

}  // namespace lorvik::platform
