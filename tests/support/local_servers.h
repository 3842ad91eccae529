// Servers on 127.0.0.1 for the fetch tests: an httplib server with enough worker threads for a
// whole batch, and a raw TCP server that sees the exact request bytes and can misbehave.
#pragma once

#include <httplib.h>

#include "local_http_server.h"  // LocalHttpServer, unused_port

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace lorvik::test {

class RawServer {
 public:
  // Called per connection with the socket and the request read up to its blank line.
  using Handler = std::function<void(int fd, const std::string& request)>;
  explicit RawServer(Handler handler);
  ~RawServer();
  int port() const { return boundPort; }
  std::string host() const { return "127.0.0.1:" + std::to_string(boundPort); }
  std::vector<std::string> requests();
  // The requests once at least count were read (a request is recorded when the server has read
  // it up to its blank line, or the client gave up), waiting at most ms.
  std::vector<std::string> wait_for_requests(std::size_t count, int ms);

 private:
  void serve();
  Handler handler;
  int listenFd = -1;
  int boundPort = 0;
  std::atomic<bool> stop{false};
  std::mutex mutex;
  std::vector<std::string> seen;
  std::thread thread;
};

// Sends all bytes (ignoring failures: the peer may be gone).
void send_text(int fd, const std::string& bytes);
// Holds the connection open until release is set or ms pass.
void hold_open(const std::atomic<bool>& release, int ms);
// Holds the connection open until the peer closes it or ms pass.
void wait_for_close(int fd, int ms);
// Ends the connection with a reset instead of an orderly close.
void reset_connection(int fd);

}  // namespace lorvik::test
