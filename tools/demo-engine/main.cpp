// lorvik-demo-engine: the demo search engine as a program. Prints its address, answers until
// SIGINT/SIGTERM or until --max-requests requests have been answered, then prints its counters.
#include <signal.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "demo_engine.h"
#include "platform/encoding.h"
#include "program_options.h"

namespace {

// The word as the system's GBK: arguments come in the terminal's UTF-8; bytes that are not
// UTF-8 are taken to be GBK already.
std::string argument_to_gbk(std::string_view text) {
  std::string gbk;
  if (lorvik::platform::convert_charset("UTF-8", "GBK", text, gbk)) return gbk;
  return std::string(text);
}

// Reads the options into options; an exit code when the program is to end now.
std::optional<int> parse_arguments(int argc, char** argv, lorvik::demo::DemoEngineOptions& options) {
  long long port = options.port, seed = 1, pages = options.pages, perPage = options.itemsPerPage;
  long long delayMs = options.delayMs, maxRequests = options.maxRequests;
  std::string bodyOnlyWord;
  lorvik::ProgramOptions parser(
      "lorvik-demo-engine",
      "A local demo search engine on 127.0.0.1: result pages and articles made up from a "
      "seed.");
  parser.number("--port", "N", "listen on 127.0.0.1:N (default 18765; 0: any free port, printed)", 0, 65535,
                port);
  parser.number("--seed", "N", "seed of every id and text (default 1)", 0, 999999999999999999LL, seed);
  parser.number("--pages", "N", "result pages per query (default 4)", 0, 1000, pages);
  parser.number("--per-page", "N", "items per result page (default 10)", 0, 1000, perPage);
  parser.number("--delay-ms", "N", "wait N ms before every answer (default 0)", 0, 600000, delayMs);
  parser.number("--max-requests", "N", "stop after N answered requests (default 0: never)", 0,
                999999999999999999LL, maxRequests);
  parser.value("--body-only-word", "WORD", "put WORD into every article body, never into titles or summaries",
               bodyOnlyWord);
  parser.epilogue(
      "It prints \"lorvik-demo-engine listening on http://127.0.0.1:<port>/ ...\" once it answers, and its\n"
      "counters when it stops (SIGINT, SIGTERM or --max-requests).");
  if (auto exitCode = parser.parse(argc, argv)) return exitCode;
  options.port = static_cast<int>(port);
  options.seed = static_cast<std::uint64_t>(seed);
  options.pages = static_cast<int>(pages);
  options.itemsPerPage = static_cast<int>(perPage);
  options.delayMs = static_cast<int>(delayMs);
  options.maxRequests = static_cast<long>(maxRequests);
  if (!bodyOnlyWord.empty()) options.bodyOnlyWord = argument_to_gbk(bodyOnlyWord);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  lorvik::demo::DemoEngineOptions options;
  if (auto exitCode = parse_arguments(argc, argv, options)) return *exitCode;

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
