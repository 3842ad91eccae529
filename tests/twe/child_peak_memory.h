// Peak memory of one piece of work, measured in a child process so that nothing the caller's
// heap already holds hides or inflates it. Shared by the memory test and the benchmark.
#pragma once

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace lorvik::twe {

// A field of /proc/self/status in bytes (VmRSS, VmHWM), or -1.
inline long long status_bytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stoll(line.substr(key.size() + 1)) * 1024;
  }
  return -1;
}

// Runs work in a forked child and returns how far the child's peak resident memory rose above
// its resident memory just before the work began, in bytes; -1 when it could not be measured.
// The child first gives the heap's free memory back to the system: otherwise what the work
// needs could come from memory an earlier step (loading the dictionary) freed but kept, and
// the figure would depend on that history instead of on the work.
inline long long child_peak_growth(const std::function<void()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return -1;
  }
  if (pid == 0) {
    close(fds[0]);
    long long growth = -1;
    malloc_trim(0);
    // Writing 5 to clear_refs sets the peak back to the current resident size.
    std::FILE* clear = std::fopen("/proc/self/clear_refs", "w");
    const bool reset = clear && std::fputs("5", clear) >= 0 && std::fclose(clear) == 0;
    const long long before = status_bytes("VmRSS");
    if (reset && before >= 0) {
      work();
      const long long peak = status_bytes("VmHWM");
      if (peak >= 0) growth = peak - before;
    }
    const ssize_t written = write(fds[1], &growth, sizeof growth);
    _exit(written == sizeof growth ? 0 : 1);
  }
  close(fds[1]);
  long long growth = -1;
  if (read(fds[0], &growth, sizeof growth) != sizeof growth) growth = -1;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return growth;
}

}  // namespace lorvik::twe
