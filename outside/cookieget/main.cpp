// lorvikcookieget: keeps the collector's microblog cookie files fresh from the cookie exports
// of the logged-in browser accounts. Options:
//   --once              one round, then end (exit code 1 when a cookie file could not be written)
//   --interval SECONDS  time between rounds (default 300)
//   --folder DIR        program folder (default: the folder of this program when it is one, else
//                       the current folder when it is one, else the user's program folder)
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
#include "program_options.h"
#include "user_folder.h"

using namespace lorvik::cookieget;

namespace {

namespace userfolder = lorvik::userfolder;

constexpr long long kDefaultIntervalSeconds = 300;

// The build tree keeps this program in its program folder; installed, it works where the
// collector that started it works (its current folder), or in the user's program folder.
std::string program_folder() {
  const std::filesystem::path own = userfolder::program_dir();
  if (userfolder::is_program_folder(own)) return own.string();
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  if (!error && userfolder::is_program_folder(current)) return current.string();
  const std::filesystem::path user = userfolder::default_folder();
  const std::filesystem::path shipped = userfolder::shipped_data_dir();
  if (!user.empty() && !shipped.empty()) {
    const userfolder::Preparation prepared = userfolder::prepare(user, shipped);
    if (!prepared.ok) std::fprintf(stderr, "lorvikcookieget: %s\n", prepared.message.c_str());
    return user.string();
  }
  return own.string();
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
  long long interval = kDefaultIntervalSeconds;
  std::string folder;
  lorvik::ProgramOptions options(
      "lorvikcookieget",
      "Rewrites cookie_sina.xml, cookie_sohu.xml and cookie_QQ.xml of the program folder from the browser\n"
      "cookie exports in its cookies/ folder, every few minutes.");
  options.flag("--once", "one round, then end (exit code 1 when a cookie file could not be written)", once);
  options.number("--interval", "SECONDS", "time between rounds (default 300)", 1, 86400, interval);
  options.value("--folder", "DIR", "program folder (default: see below)", folder);
  options.epilogue(
      "Without --folder the program folder is the folder of this program when it is one, else the\n"
      "current folder when it is one (the collector starts this program in its own), else\n"
      "$XDG_DATA_HOME/lorvik (default ~/.local/share/lorvik).");
  if (auto exitCode = options.parse(argc, argv)) return *exitCode;
  if (folder.empty()) folder = program_folder();

  std::vector<std::string> previousMessages;
  if (once) return round_over(folder, previousMessages) ? 0 : 1;
  for (;;) {
    round_over(folder, previousMessages);
    std::this_thread::sleep_for(std::chrono::seconds(interval));
  }
}
