#include "platform/process.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

extern char** environ;

namespace lorvik::platform {
namespace fs = std::filesystem;

namespace {

std::string basename_of(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// argv[0] of a process from /proc/<pid>/cmdline.
std::string first_argument(const fs::path& procEntry) {
  std::ifstream in(procEntry / "cmdline", std::ios::binary);
  std::string arg0;
  std::getline(in, arg0, '\0');
  return arg0;
}

// Programs started without waiting; each is collected once it has ended, so none is left as a
// zombie for the rest of the run.
std::vector<pid_t>& detached_children() {
  static std::vector<pid_t> children;
  return children;
}

void collect_ended_children() {
  auto& children = detached_children();
  for (std::size_t i = 0; i < children.size();) {
    int status = 0;
    if (::waitpid(children[i], &status, WNOHANG) != 0) {
      children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
}

bool is_executable_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace

bool process_running(const std::string& executableName) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string pidText = entry.path().filename().string();
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    // /proc/<pid>/comm is cut at 15 bytes, so compare the executable's basename and argv[0].
    std::error_code linkError;
    fs::path exe = fs::read_symlink(entry.path() / "exe", linkError);
    if (!linkError) {
      std::string name = exe.filename().string();
      const std::string deleted = " (deleted)";
      if (name.size() > deleted.size() &&
          name.compare(name.size() - deleted.size(), deleted.size(), deleted) == 0)
        name.resize(name.size() - deleted.size());
      if (name == executableName) return true;
    }
    if (basename_of(first_argument(entry.path())) == executableName) return true;
  }
  return false;
}

bool program_running(const std::string& programPath) {
  struct stat program {};
  if (::stat(programPath.c_str(), &program) != 0) return false;
  const uid_t user = ::getuid();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc", ec)) {
    const std::string pidText = entry.path().filename().string();
    if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat process {};
    if (::stat(entry.path().c_str(), &process) != 0 || process.st_uid != user) continue;
    // stat() follows the exe link to the running file; readable only for our own processes.
    struct stat running {};
    if (::stat((entry.path() / "exe").c_str(), &running) != 0) continue;
    if (running.st_dev == program.st_dev && running.st_ino == program.st_ino) return true;
  }
  return false;
}

std::string find_on_path(const std::string& name) {
  if (name.find('/') != std::string::npos) return is_executable_file(name) ? name : std::string();
  const char* path = std::getenv("PATH");
  std::string dirs;
  if (path) {
    dirs = path;
  } else {
    // No PATH: the system's default search path.
    dirs.resize(::confstr(_CS_PATH, nullptr, 0));
    ::confstr(_CS_PATH, dirs.data(), dirs.size());
    if (!dirs.empty() && dirs.back() == '\0') dirs.pop_back();
  }
  std::size_t start = 0;
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + name;
      if (is_executable_file(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::string();
}

namespace {

int spawn(const std::string& program, const std::vector<std::string>& arguments,
          const std::string& workingFolder) {
  std::string executable = find_on_path(program);
  if (executable.empty()) return -1;

  std::vector<char*> argv;
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  if (argv.empty()) argv.push_back(const_cast<char*>(program.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
  pid_t pid = -1;
  int rc = posix_spawn(&pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? static_cast<int>(pid) : -1;
}

}  // namespace

int start_program(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder) {
  collect_ended_children();
  const int pid = spawn(program, arguments, workingFolder);
  if (pid > 0) detached_children().push_back(pid);
  return pid;
}

int run_program(const std::string& program, const std::vector<std::string>& arguments) {
  int pid = spawn(program, arguments, std::string());
  if (pid < 0) return -1;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool open_with_desktop(const std::string& path) { return start_program("xdg-open", {"xdg-open", path}) > 0; }

}  // namespace lorvik::platform
