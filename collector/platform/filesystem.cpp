#include "platform/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <filesystem>
#include <memory>
#include <fstream>
#include <set>
#include <system_error>
#include <unordered_map>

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

bool is_empty_readable_file(const std::string& gbkPath) {
  const std::string path = native_path(gbkPath);
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size == 0 &&
         ::access(path.c_str(), R_OK) == 0;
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

namespace {

// A temporary file open for writing; closed (and, unless kept, removed) when it goes.
class Temporary {
 public:
  explicit Temporary(std::string path) : path_(std::move(path)) {}
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;
  ~Temporary() {
    if (fd_ >= 0) ::close(fd_);
    if (!renamed_) ::unlink(path_.c_str());
  }

  // Creates the file and writes content; errno-style code on failure, 0 on success.
  int write(const std::string& content, FileMode mode) {
    const bool ownerOnly = mode == FileMode::kOwnerOnly;
    const mode_t permissions = ownerOnly ? (S_IRUSR | S_IWUSR) : 0666;
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
    fd_ = ::open(path_.c_str(), flags, permissions);
    if (fd_ < 0 && errno == EEXIST) {
      // Left by a run that was killed while writing: it is nobody's file.
      ::unlink(path_.c_str());
      fd_ = ::open(path_.c_str(), flags, permissions);
    }
    if (fd_ < 0) return errno;
    if (ownerOnly && ::fchmod(fd_, S_IRUSR | S_IWUSR) != 0) return errno;
    std::size_t written = 0;
    while (written < content.size()) {
      const ssize_t n = ::write(fd_, content.data() + written, content.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return errno;
      if (n == 0) return EIO;
      written += static_cast<std::size_t>(n);
    }
    return 0;
  }

  // Puts the data on the disk and closes the file; a failing close also fails the write.
  int sync_and_close() {
    const int syncError = ::fsync(fd_) == 0 ? 0 : errno;
    const int closeError = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return syncError != 0 ? syncError : closeError;
  }

  int fd() const { return fd_; }
  int rename_to(const std::string& target) {
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    renamed_ = true;
    return 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

std::string folder_of(const std::string& nativePath) {
  const std::size_t slash = nativePath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : nativePath.substr(0, slash);
}

// Makes the renames inside a folder durable. A folder that cannot be synced (some file
// systems refuse) leaves the renames done, only not yet on the disk, so it is not a failure.
void sync_folder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Puts the data of every written temporary on the disk and closes them all; ok[i] turns false
// where that fails. The writeback of every file is started first, so the disk works on all of
// them together, then each file is synced alone: its own error is its own, and no other
// program's unwritten data is waited for (a flush of the whole file system would wait for a
// download or a database writing on the same disk at every call).
void sync_all(std::vector<std::unique_ptr<Temporary>>& temporaries, std::vector<bool>& ok) {
  for (std::size_t i = 0; i < temporaries.size(); ++i)
    if (temporaries[i] && ok[i]) ::sync_file_range(temporaries[i]->fd(), 0, 0, SYNC_FILE_RANGE_WRITE);
  for (std::size_t i = 0; i < temporaries.size(); ++i) {
    if (!temporaries[i]) continue;
    const int error = temporaries[i]->sync_and_close();
    ok[i] = ok[i] && error == 0;
  }
}

}  // namespace

bool write_native_file_atomically(const std::string& nativePath, const std::string& content, FileMode mode,
                                  std::string* problem) {
  Temporary temporary(temporary_name(nativePath));
  int error = temporary.write(content, mode);
  if (error == 0) error = temporary.sync_and_close();
  if (error == 0) error = temporary.rename_to(nativePath);
  if (error != 0 && problem) *problem = std::strerror(error);
  return error == 0;
}

// What a power cut may leave: no temporary is renamed before every temporary's data is on the
// disk, so a name that survives the cut holds either its old or its whole new content. A cut
// before the folders are synced may undo some renames (the old file, or for a new file no file,
// is then found) and leave temporaries, which the next start removes. The caller writes files
// that link these ones (the report) only after this returns, so a durable link never points at
// a file whose rename was lost.
std::vector<bool> write_files_atomically(const std::vector<FileWrite>& files) {
  std::vector<bool> results(files.size(), false);
  // The last entry of each path is the one written; earlier ones share its result.
  std::vector<std::string> nativePaths;
  nativePaths.reserve(files.size());
  std::unordered_map<std::string, std::size_t> lastOf;
  for (std::size_t i = 0; i < files.size(); ++i) {
    nativePaths.push_back(native_path(files[i].gbkPath));
    lastOf[nativePaths.back()] = i;
  }

  std::vector<std::unique_ptr<Temporary>> temporaries(files.size());
  std::vector<bool> ok(files.size(), false);
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (lastOf[nativePaths[i]] != i) continue;
    temporaries[i] = std::make_unique<Temporary>(temporary_name(nativePaths[i]));
    ok[i] = temporaries[i]->write(files[i].content, files[i].mode) == 0;
  }
  sync_all(temporaries, ok);

  std::set<std::string> folders;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (!ok[i]) continue;
    ok[i] = temporaries[i]->rename_to(nativePaths[i]) == 0;
    if (ok[i]) folders.insert(folder_of(nativePaths[i]));
  }
  for (const std::string& folder : folders) sync_folder(folder);

  for (std::size_t i = 0; i < files.size(); ++i) results[i] = ok[lastOf[nativePaths[i]]];
  return results;
}

bool write_file_atomically(const std::string& gbkPath, const std::string& content, FileMode mode) {
  return write_native_file_atomically(native_path(gbkPath), content, mode);
}

bool write_file_atomically_if_changed(const std::string& gbkPath, const std::string& content, bool* unchanged,
                                      std::string* problem) {
  if (unchanged) *unchanged = false;
  const std::string nativePath = native_path(gbkPath);
  struct stat st {};
  if (::stat(nativePath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
      static_cast<std::size_t>(st.st_size) == content.size()) {
    std::string old;
    if (read_file(gbkPath, old) && old == content) {
      if (unchanged) *unchanged = true;
      return true;
    }
  }
  return write_native_file_atomically(nativePath, content, FileMode::kDefault, problem);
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
