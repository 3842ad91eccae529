#include "platform/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <system_error>

#include "platform/encoding.h"

namespace lorvik::platform {
namespace fs = std::filesystem;

namespace {

const std::string kTemporaryMark = ".tmp";

std::string temporary_name(const std::string& target) {
  return target + kTemporaryMark + std::to_string(::getpid());
}

bool is_leftover_temporary(const std::string& name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark + kTemporaryMark.size() == name.size()) return false;
  return name.find_first_not_of("0123456789", mark + kTemporaryMark.size()) == std::string::npos;
}

}  // namespace

std::string native_path(const std::string& gbkPath) { return gbk_to_utf8(gbkPath); }

bool path_exists(const std::string& gbkPath) {
  std::error_code ec;
  return fs::exists(native_path(gbkPath), ec);
}

bool is_directory(const std::string& gbkPath) {
  std::error_code ec;
  return fs::is_directory(native_path(gbkPath), ec);
}

bool make_directories(const std::string& gbkPath) {
  std::error_code ec;
  fs::create_directories(native_path(gbkPath), ec);
  return !ec && is_directory(gbkPath);
}

bool remove_file(const std::string& gbkPath) {
  std::error_code ec;
  return fs::remove(native_path(gbkPath), ec);
}

bool rename_file(const std::string& gbkFrom, const std::string& gbkTo) {
  // rename() itself, so errno tells the cause after a failure.
  return ::rename(native_path(gbkFrom).c_str(), native_path(gbkTo).c_str()) == 0;
}

std::FILE* open_file(const std::string& gbkPath, const char* mode) {
  return std::fopen(native_path(gbkPath).c_str(), mode);
}

std::string error_text(int error) { return std::strerror(error); }

bool read_file(const std::string& gbkPath, std::string& out) {
  std::string error;
  return read_file(gbkPath, out, error);
}

bool read_file(const std::string& gbkPath, std::string& out, std::string& error) {
  out.clear();
  error.clear();
  const int fd = ::open(native_path(gbkPath).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = error_text(errno);
    return false;
  }
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    error = error_text(EISDIR);
    return false;
  }
  char chunk[65536];
  while (true) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
      out.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0) {
      break;
    } else if (errno != EINTR) {
      error = error_text(errno);
      ::close(fd);
      out.clear();
      return false;
    }
  }
  ::close(fd);
  return true;
}

bool write_native_file_atomically(const std::string& nativePath, const std::string& content, FileMode mode,
                                  std::string* problem) {
  const std::string temporary = temporary_name(nativePath);
  auto fail = [&](int error) {
    if (problem) *problem = std::strerror(error);
    ::unlink(temporary.c_str());
    return false;
  };
  ::unlink(temporary.c_str());
  const bool ownerOnly = mode == FileMode::kOwnerOnly;
  const mode_t permissions = ownerOnly ? (S_IRUSR | S_IWUSR) : 0666;
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, permissions);
  if (fd < 0) return fail(errno);
  bool ok = !ownerOnly || ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  std::size_t written = 0;
  while (ok && written < content.size()) {
    const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      written += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  const int writeError = errno;
  if (::close(fd) != 0 && ok) return fail(errno);
  if (!ok) return fail(writeError);
  if (::rename(temporary.c_str(), nativePath.c_str()) != 0) return fail(errno);
  return true;
}

bool write_file_atomically(const std::string& gbkPath, const std::string& content, FileMode mode) {
  return write_native_file_atomically(native_path(gbkPath), content, mode);
}

int remove_leftover_temporaries(const std::string& gbkFolder) {
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(native_path(gbkFolder), ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError) && is_leftover_temporary(it->path().filename().string())) {
      std::error_code removeError;
      if (fs::remove(it->path(), removeError)) ++removed;
    }
  }
  return removed;
}

std::FILE* create_owner_only(const std::string& gbkPath) {
  const int fd = ::open(native_path(gbkPath).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return nullptr;
  // A file left from an earlier run may have wider permissions; O_CREAT does not narrow them.
  if (::fchmod(fd, 0600) != 0) {
    ::close(fd);
    return nullptr;
  }
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) ::close(fd);
  return f;
}

bool readable_by_others(const std::string& gbkPath) {
  struct stat info {};
  if (::stat(native_path(gbkPath).c_str(), &info) != 0) return false;
  return (info.st_mode & (S_IRGRP | S_IROTH)) != 0;
}

bool create_if_absent(const std::string& gbkPath) {
  const int fd = ::open(native_path(gbkPath).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  return errno == EEXIST && !is_directory(gbkPath);
}

}  // namespace lorvik::platform
