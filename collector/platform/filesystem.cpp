#include "platform/filesystem.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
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
  std::error_code ec;
  fs::rename(native_path(gbkFrom), native_path(gbkTo), ec);
  return !ec;
}

std::FILE* open_file(const std::string& gbkPath, const char* mode) {
  return std::fopen(native_path(gbkPath).c_str(), mode);
}

bool read_file(const std::string& gbkPath, std::string& out) {
  out.clear();
  std::ifstream in(native_path(gbkPath), std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool write_file_atomically(const std::string& gbkPath, const std::string& content) {
  const std::string target = native_path(gbkPath);
  const std::string temporary = temporary_name(target);
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(content.data(), 1, content.size(), f) == content.size();
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(::fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(temporary, target, ec);
  if (!ok || ec) {
    fs::remove(temporary, ec);
    return false;
  }
  return true;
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

}  // namespace lorvik::platform
