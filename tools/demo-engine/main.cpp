// lorvik-demo-engine: the demo search engine as a program. Prints its address, answers until
// SIGINT/SIGTERM or until --max-requests requests have been answered, then prints its counters.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>

#include "demo_engine.h"
#include "platform/encoding.h"

namespace {

const char* const kUsage =
    "usage: lorvik-demo-engine [--port N] [--seed N] [--pages N] [--per-page N] [--delay-ms N]\n"
    "                          [--max-requests N] [--body-only-word WORD]\n"
    "  --port N            listen on 127.0.0.1:N (default 18765; 0: any free port)\n"
    "  --seed N            seed of every id and text (default 1)\n"
    "  --pages N           result pages per query (default 4)\n"
    "  --per-page N        items per result page (default 10)\n"
    "  --delay-ms N        wait N ms before every answer (default 0)\n"
    "  --max-requests N    stop after N answered requests (default 0: never)\n"
    "  --body-only-word W  put W into every article body, never into titles or summaries\n";

template <typename Number>
bool parse_number(std::string_view text, Number& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size() && out >= 0;
}

// The word as the system's GBK: arguments come in the terminal's UTF-8; bytes that are not
// UTF-8 are taken to be GBK already.
std::string argument_to_gbk(std::string_view text) {
  std::string gbk;
  if (lorvik::platform::convert_charset("UTF-8", "GBK", text, gbk)) return gbk;
  return std::string(text);
}

bool parse_arguments(int argc, char** argv, lorvik::demo::DemoEngineOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view name = argv[i];
    if (name == "--help" || name == "-h") return false;
    if (i + 1 >= argc) {
      std::fprintf(stderr, "lorvik-demo-engine: %s needs a value\n", argv[i]);
      return false;
    }
    std::string_view value = argv[++i];
    bool ok = true;
    if (name == "--port") {
      ok = parse_number(value, options.port) && options.port <= 65535;
    } else if (name == "--seed") {
      ok = parse_number(value, options.seed);
    } else if (name == "--pages") {
      ok = parse_number(value, options.pages);
    } else if (name == "--per-page") {
      ok = parse_number(value, options.itemsPerPage);
    } else if (name == "--delay-ms") {
      ok = parse_number(value, options.delayMs);
    } else if (name == "--max-requests") {
      ok = parse_number(value, options.maxRequests);
    } else if (name == "--body-only-word") {
      options.bodyOnlyWord = argument_to_gbk(value);
    } else {
      std::fprintf(stderr, "lorvik-demo-engine: unknown option %s\n", argv[i - 1]);
      return false;
    }
    if (!ok) {
      std::fprintf(stderr, "lorvik-demo-engine: bad value for %s: %s\n", argv[i - 1], argv[i]);
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  lorvik::demo::DemoEngineOptions options;
  if (!parse_arguments(argc, argv, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }

  // The signals are taken by sigtimedwait below; blocked before any thread starts, so every
  // server thread inherits the mask and none of them is interrupted.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  lorvik::demo::DemoEngine engine(options);
  if (!engine.start()) {
    std::fprintf(stderr, "lorvik-demo-engine: %s\n", engine.error().c_str());
    return 1;
  }
  std::printf("lorvik-demo-engine listening on http://%s/ (seed %llu, %d pages of %d items, delay %d ms)\n",
              engine.address().c_str(), static_cast<unsigned long long>(options.seed), options.pages,
              options.itemsPerPage, options.delayMs);
  std::fflush(stdout);

  const timespec tick{0, 100 * 1000 * 1000};
  while (engine.running()) {
    int signal = sigtimedwait(&stopSignals, nullptr, &tick);
    if (signal == SIGINT || signal == SIGTERM) break;
  }
  engine.stop();

  lorvik::demo::DemoEngineStats stats = engine.stats();
  std::printf("lorvik-demo-engine stopped: %s", lorvik::demo::stats_text(stats).c_str());
  return 0;
}
