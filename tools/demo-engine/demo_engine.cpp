#include "demo_engine.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>

#include "demo_answer.h"
#include "demo_pages.h"
#include "platform/accepted_connections.h"

namespace lorvik::demo {

namespace {

constexpr std::size_t kKeepAliveRequests = 100;
// How long a stop waits for answers being written before it ends the open connections.
constexpr std::chrono::seconds kAnswerGrace{5};

constexpr const char* kHtmlType = "text/html; charset=gbk";

// A page number of the query string: decimal digits only; anything else is no page (-1).
int page_number(const std::string& text) {
  if (text.empty() || text.size() > 6) return -1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

DemoSettings settings_of(const DemoEngineOptions& options, int port) {
  DemoSettings settings;
  settings.seed = options.seed;
  settings.pages = options.pages;
  settings.itemsPerPage = options.itemsPerPage;
  settings.bodyOnlyWord = options.bodyOnlyWord;
  settings.hostPort = "127.0.0.1:" + std::to_string(port);
  return settings;
}

}  // namespace

std::string stats_text(const DemoEngineStats& stats) {
  return "requests=" + std::to_string(stats.requests) + "\nsearch=" + std::to_string(stats.search) +
         "\nsame=" + std::to_string(stats.same) + "\narticle=" + std::to_string(stats.article) +
         "\nmax_concurrent_articles=" + std::to_string(stats.maxConcurrentArticles) + "\n";
}

DemoEngine::DemoEngine(DemoEngineOptions opts) : options(std::move(opts)) {
  if (options.threads < 16) options.threads = 16;
  if (options.pages < 0) options.pages = 0;
  if (options.itemsPerPage < 0) options.itemsPerPage = 0;
  if (options.delayMs < 0) options.delayMs = 0;
}

DemoEngine::~DemoEngine() { stop(); }

std::time_t DemoEngine::now() const { return options.clock ? options.clock() : std::time(nullptr); }

void DemoEngine::pause() const {
  if (options.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(options.delayMs));
}

bool DemoEngine::admit() {
  if (closing.load()) return false;
  long n = ++admitted;
  if (options.maxRequests > 0 && n > options.maxRequests) return false;
  ++requests;
  return true;
}

void DemoEngine::finish_admitted() {
  // The request that reaches the limit has been answered: the stopper thread ends the server.
  if (options.maxRequests > 0 && requests.load() >= options.maxRequests) {
    std::lock_guard<std::mutex> lock(stateMutex);
    limitReached = true;
    stateChanged.notify_all();
  }
}

void DemoEngine::install_routes() {
  using httplib::Request;
  using httplib::Response;
  auto refuse = [](Response& res) {
    res.status = 503;
    res.set_header("Connection", "close");
  };

  server->set_pre_routing_handler([this](const Request& req, Response&) {
    ++answering;
    std::lock_guard<std::mutex> lock(portsMutex);
    clientPorts.insert(req.remote_port);
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Called once the answer is written. A request the library rejects before routing is logged
  // without being counted in, hence the floor at zero.
  server->set_logger([this](const Request&, const Response&) {
    long now = answering.load();
    while (now > 0 && !answering.compare_exchange_weak(now, now - 1)) {}
    if (now == 1) {  // the last answer in flight is written: a stop waiting for it goes on
      std::lock_guard<std::mutex> lock(stateMutex);
      stateChanged.notify_all();
    }
  });

  server->Get("/stats",
              [this](const Request&, Response& res) { res.set_content(stats_text(stats()), "text/plain"); });

  server->Get("/s", [this, refuse](const Request& req, Response& res) {
    if (!admit()) return refuse(res);
    ++search;
    pause();
    bool full = req.get_param_value("field") == "full";
    set_page(req, res,
             result_page(settings_of(options, boundPort), req.get_param_value("q"), full,
                         page_number(req.get_param_value("page")), now()),
             kHtmlType);
    finish_admitted();
  });

  server->Get("/same", [this, refuse](const Request& req, Response& res) {
    if (!admit()) return refuse(res);
    ++same;
    pause();
    auto page = repost_page(settings_of(options, boundPort), req.get_param_value("id"), now());
    res.status = page ? 200 : 404;
    set_page(req, res, page ? *page : not_found_page(), kHtmlType);
    finish_admitted();
  });

  server->Get(R"(/(?:site/.+/)?a/([0-9a-z-]+)\.html)", [this, refuse](const Request& req, Response& res) {
    if (!admit()) return refuse(res);
    ++article;
    // In flight from admission to the end of the answer, the delay included.
    long inFlight = ++articlesInFlight;
    long seen = maxConcurrentArticles.load();
    while (inFlight > seen && !maxConcurrentArticles.compare_exchange_weak(seen, inFlight)) {}
    pause();
    int row = req.has_param("r") ? page_number(req.get_param_value("r")) : 0;
    auto page = article_page(settings_of(options, boundPort), req.matches[1], row, now());
    res.status = page ? 200 : 404;
    set_page(req, res, page ? *page : not_found_page(), kHtmlType);
    --articlesInFlight;
    finish_admitted();
  });

  server->Get(".*", [this, refuse](const Request& req, Response& res) {
    if (!admit()) return refuse(res);
    pause();
    res.status = 404;
    set_page(req, res, not_found_page(), kHtmlType);
    finish_admitted();
  });
}

bool DemoEngine::start() {
  if (server) {
    lastError = "already started";
    return false;
  }
  server = std::make_unique<httplib::Server>();
  const int threads = options.threads;
  server->new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // SO_REUSEADDR only: the library's default adds SO_REUSEPORT, which would let a second engine
  // bind the same port and silently take half of the requests.
  server->set_socket_options([this](int sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket = sock;
  });
  // Like a real engine: answers leave at once (no small-packet delay on a kept-alive
  // connection), and a connection serves many requests.
  server->set_tcp_nodelay(true);
  server->set_keep_alive_max_count(kKeepAliveRequests);
  install_routes();

  if (options.port == 0) {
    boundPort = server->bind_to_any_port("127.0.0.1");
  } else {
    boundPort = server->bind_to_port("127.0.0.1", options.port) ? options.port : -1;
  }
  if (boundPort <= 0) {
    lastError = "cannot listen on 127.0.0.1:" + std::to_string(options.port);
    server.reset();
    boundPort = 0;
    return false;
  }

  // The library listens with a backlog of 5: a burst of 15 collector transfers would lose SYNs
  // and wait a second for the retry. Listening again on the bound socket raises the backlog.
  if (listenSocket >= 0) ::listen(listenSocket, SOMAXCONN);
  listenSocket = -1;

  listenerDone = false;
  listener = std::thread([this] {
    server->listen_after_bind();
    std::lock_guard<std::mutex> lock(stateMutex);
    listenerDone = true;
    stateChanged.notify_all();
  });
  // stop() before the server runs would leave listen_after_bind() waiting for ever.
  while (!server->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  stopper = std::thread([this] {
    std::unique_lock<std::mutex> lock(stateMutex);
    stateChanged.wait(lock, [this] { return limitReached || stopRequested; });
    // New requests are refused from here on; answers still being written (the one that reached
    // the request limit among them) are finished before the server stops, because a stopped
    // server gives up writing the answers it has not sent yet.
    // The wait lets go of the lock, which the handlers take at the request limit.
    closing = true;
    stateChanged.wait_for(lock, kAnswerGrace, [this] { return answering.load() == 0; });
    lock.unlock();
    server->stop();
    // A collector keeps its connections alive between requests; the workers would otherwise
    // wait out each idle one before the engine stops.
    platform::end_accepted_connections(boundPort);
  });
  return true;
}

void DemoEngine::stop() {
  if (!server) return;
  {
    std::lock_guard<std::mutex> lock(stateMutex);
    stopRequested = true;
    stateChanged.notify_all();
  }
  if (stopper.joinable()) stopper.join();
  if (listener.joinable()) listener.join();
}

void DemoEngine::wait() {
  std::unique_lock<std::mutex> lock(stateMutex);
  stateChanged.wait(lock, [this] { return listenerDone; });
}

bool DemoEngine::running() const {
  std::lock_guard<std::mutex> lock(stateMutex);
  return server && !listenerDone;
}

std::string DemoEngine::address() const { return "127.0.0.1:" + std::to_string(boundPort); }

DemoEngineStats DemoEngine::stats() const {
  DemoEngineStats s;
  s.requests = requests.load();
  s.search = search.load();
  s.same = same.load();
  s.article = article.load();
  s.maxConcurrentArticles = maxConcurrentArticles.load();
  std::lock_guard<std::mutex> lock(portsMutex);
  s.connections = static_cast<long>(clientPorts.size());
  return s;
}

}  // namespace lorvik::demo
