// lorvikcookieget: keeps the collector's microblog cookie files fresh from the cookie exports
// of the logged-in browser accounts. Options:
//   --once              one round, then end (exit code 1 when a cookie file could not be written)
//   --interval SECONDS  time between rounds (default 300)
//   --folder DIR        program folder (default: the folder of this program)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cookie_files.h"

using namespace lorvik::cookieget;

namespace {

constexpr int kDefaultIntervalSeconds = 300;

std::string program_folder() {
  std::error_code ec;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return self.parent_path().string();
}

int usage() {
  std::fprintf(stderr, "usage: lorvikcookieget [--once] [--interval SECONDS] [--folder DIR]\n");
  return 2;
}

// One round; its messages are printed unless they repeat the previous round's (the program
// shares the collector's console and runs for hours).
bool round_over(const std::string& folder, std::vector<std::string>& previousMessages) {
  std::vector<std::string> messages;
  const bool ok = RefreshCookieFiles(folder, static_cast<std::int64_t>(std::time(nullptr)), messages);
  if (messages != previousMessages) {
    for (const std::string& message : messages) std::printf("lorvikcookieget: %s\n", message.c_str());
    std::fflush(stdout);
  }
  previousMessages = std::move(messages);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool once = false;
  int interval = kDefaultIntervalSeconds;
  std::string folder;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--once") {
      once = true;
    } else if (arg == "--interval" && i + 1 < argc) {
      try {
        interval = std::stoi(argv[++i]);
      } catch (...) {
        return usage();
      }
      if (interval < 1) return usage();
    } else if (arg == "--folder" && i + 1 < argc) {
      folder = argv[++i];
    } else {
      return usage();
    }
  }
  if (folder.empty()) folder = program_folder();

  std::vector<std::string> previousMessages;
  if (once) return round_over(folder, previousMessages) ? 0 : 1;
  for (;;) {
    round_over(folder, previousMessages);
    std::this_thread::sleep_for(std::chrono::seconds(interval));
  }
}
