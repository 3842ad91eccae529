// An HTTP server on 127.0.0.1 for tests, on a free port, with enough worker threads for a whole
// batch of parallel fetches; stopped and joined when the object goes.
#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <thread>

namespace lorvik::test {

class LocalHttpServer {
 public:
  explicit LocalHttpServer(const std::function<void(httplib::Server&)>& routes, int threads = 32);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  int port() const { return boundPort; }
  // "127.0.0.1:<port>", the form the collector's URLs take without the scheme.
  std::string host() const { return "127.0.0.1:" + std::to_string(boundPort); }

 private:
  httplib::Server server;
  std::thread thread;
  int boundPort = 0;
};

// A port on 127.0.0.1 where nothing listens.
int unused_port();

}  // namespace lorvik::test
