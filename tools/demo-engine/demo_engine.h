// The demo search engine as a server on 127.0.0.1: result pages (/s), repost lists (/same),
// article pages (/a/<token>.html) and its request counters (/stats). Tests start it in-process;
// the program lorvik-demo-engine wraps it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace lorvik::demo {

struct DemoEngineOptions {
  int port = 18765;  // 0: any free port (see DemoEngine::port())
  std::uint64_t seed = 1;
  int pages = 4;  // result pages per query
  int itemsPerPage = 10;
  int delayMs = 0;                     // waited before every counted answer
  long maxRequests = 0;                // > 0: after this many counted requests the server stops
  std::string bodyOnlyWord;            // GBK; put into every article body, never into titles or summaries
  int threads = 32;                    // worker threads: at least as many requests are answered at once
  std::function<std::time_t()> clock;  // the current time; empty: the real clock
};

// What the engine has served. /stats requests are not counted; neither are requests refused
// after maxRequests.
struct DemoEngineStats {
  long requests = 0;  // every counted request, whatever its address
  long search = 0;
  long same = 0;
  long article = 0;
  long maxConcurrentArticles = 0;  // most article requests being answered at one moment
  long connections = 0;            // TCP connections the requests came over (client ports seen)
};

class DemoEngine {
 public:
  explicit DemoEngine(DemoEngineOptions options);
  ~DemoEngine();
  DemoEngine(const DemoEngine&) = delete;
  DemoEngine& operator=(const DemoEngine&) = delete;

  // Binds 127.0.0.1 and answers in a thread of its own; false (with error()) when binding fails.
  bool start();
  // Stops answering and waits for the server thread; safe to call twice.
  void stop();
  // Blocks until the server has stopped (by stop() or after maxRequests).
  void wait();
  bool running() const;

  int port() const { return boundPort; }
  std::string address() const;  // "127.0.0.1:<port>"
  const std::string& error() const { return lastError; }
  DemoEngineStats stats() const;

 private:
  void install_routes();
  // Counts a request; false when it is beyond maxRequests and must not be answered.
  bool admit();
  void finish_admitted();
  void pause() const;
  std::time_t now() const;

  DemoEngineOptions options;
  std::unique_ptr<httplib::Server> server;
  std::thread listener;
  std::thread stopper;
  int boundPort = 0;
  int listenSocket = -1;  // the server socket while binding, to raise its backlog
  std::string lastError;

  mutable std::mutex stateMutex;
  std::condition_variable stateChanged;
  bool limitReached = false;
  bool stopRequested = false;
  bool listenerDone = true;

  std::atomic<long> admitted{0};
  std::atomic<long> requests{0}, search{0}, same{0}, article{0};
  std::atomic<long> articlesInFlight{0}, maxConcurrentArticles{0};
  std::atomic<long> answering{0};  // requests routed whose answer is not written yet
  std::atomic<bool> closing{false};  // stopping: new requests are refused, answers in flight end
  mutable std::mutex portsMutex;
  std::set<int> clientPorts;  // of every request: one port per connection
};

// The program's text for /stats: "requests=…\nsearch=…\nsame=…\narticle=…\nmax_concurrent_articles=…\n".
std::string stats_text(const DemoEngineStats& stats);

}  // namespace lorvik::demo
