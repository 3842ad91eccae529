// Time of Lorvik_TWE_Init with the full dictionary and the resident memory after it, in a
// fresh process (nothing else loaded). Prints "init_seconds=... rss_mb=... peak_rss_mb=...".
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "LorvikTWE.h"

namespace {
double status_megabytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1)) / 1024.0;
  }
  return -1.0;
}
}  // namespace

int main() {
  if (chdir(LORVIK_APP_DIR) != 0) return 1;
  const auto start = std::chrono::steady_clock::now();
  const bool ok = Lorvik_TWE_Init();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!ok) return 1;
  std::printf("init_seconds=%.4f rss_mb=%.1f peak_rss_mb=%.1f\n", seconds, status_megabytes("VmRSS"),
              status_megabytes("VmHWM"));
  Lorvik_TWE_Exit();
  return 0;
}
