// Test helper: runs a program with result/ of its folder on a small, full file system.
//   small_disk_run SIZE_KIB FOLDER PROGRAM
// In a mount namespace of its own it mounts a tmpfs of SIZE_KIB on FOLDER/result, copies
// FOLDER/result.before into it, fills the rest, runs PROGRAM in FOLDER and copies what result/
// then holds to FOLDER/result.after. Exits with PROGRAM's exit code, or 77 when the namespace or
// the mount is not allowed here.
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr int kNotAllowed = 77;

void fill(const fs::path& file) {
  std::FILE* f = std::fopen(file.c_str(), "wb");
  if (!f) return;
  const std::string block(4096, 'x');
  while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {}
  std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: small_disk_run SIZE_KIB FOLDER PROGRAM\n");
    return 2;
  }
  const std::string size = std::string("size=") + argv[1] + "k";
  const fs::path folder = argv[2];
  const fs::path result = folder / "result";
  if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
    std::perror("small_disk_run: mount namespace");
    return kNotAllowed;
  }
  std::error_code ec;
  fs::create_directories(result, ec);
  if (::mount("tmpfs", result.c_str(), "tmpfs", 0, size.c_str()) != 0) {
    std::perror("small_disk_run: mount tmpfs");
    return kNotAllowed;
  }
  fs::copy(folder / "result.before", result, fs::copy_options::recursive, ec);
  if (ec) {
    std::fprintf(stderr, "small_disk_run: copy: %s\n", ec.message().c_str());
    return 2;
  }
  fill(result / "filler");

  const pid_t child = ::fork();
  if (child == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execl(argv[3], argv[3], static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  fs::remove(result / "filler", ec);
  fs::remove_all(folder / "result.after", ec);
  fs::copy(result, folder / "result.after", fs::copy_options::recursive, ec);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
