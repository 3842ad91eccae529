/*
 * Gives tests a loopback server whose answers a handler writes straight to the socket. One thread
 * accepts a connection, reads the request head, records it under the mutex, runs the handler and
 * closes the socket before it takes the next, so a handler that waits holds up later clients. The
 * free functions are steps for handlers, which must leave closing the socket to the server.
 */
#include "local_servers.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace lorvik::test {

namespace {

int listen_on_loopback(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::listen(fd, 64);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

RawServer::RawServer(Handler h) : handler(std::move(h)) {
  listenFd = listen_on_loopback(boundPort);
  thread = std::thread([this] { serve(); });
}

RawServer::~RawServer() {
  // An idle thread sees stop within about 20 ms, but a running handler has to return first. The
  // listening socket is closed after the join because the thread still polls it.
  stop = true;
  thread.join();
  ::close(listenFd);
}

std::vector<std::string> RawServer::requests() {
  std::lock_guard<std::mutex> lock(mutex);
  return seen;
}

std::vector<std::string> RawServer::wait_for_requests(std::size_t count, int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    std::vector<std::string> now = requests();
    if (now.size() >= count) return now;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return requests();
}

void RawServer::serve() {
  while (!stop) {
    pollfd p{listenFd, POLLIN, 0};
    if (::poll(&p, 1, 20) <= 0) continue;
    int fd = ::accept(listenFd, nullptr, nullptr);
    if (fd < 0) continue;
    std::string request;
    char buffer[4096];
    // Reads to the blank line that ends the head; a body is not waited for. After 2 seconds of
    // silence or a closed connection the request is recorded as far as it came, possibly empty.
    while (request.find("\r\n\r\n") == std::string::npos) {
      pollfd c{fd, POLLIN, 0};
      if (::poll(&c, 1, 2000) <= 0) break;
      ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(mutex);
      seen.push_back(request);
    }
    handler(fd, request);
    ::close(fd);
  }
}

void send_text(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    // Without MSG_NOSIGNAL a client that has gone could end the test process with SIGPIPE.
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
}

void hold_open(const std::atomic<bool>& release, int ms) {
  for (int waited = 0; waited < ms && !release; waited += 10)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void wait_for_close(int fd, int ms) {
  char buffer[4096];
  for (int waited = 0; waited < ms; waited += 20) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 20) > 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0) return;
  }
}

void reset_connection(int fd) {
  // Lingering for zero seconds makes the later close in serve() send a reset instead of an orderly
  // end.
  linger l{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
}

}  // namespace lorvik::test
