// A TCP connection over POSIX sockets, for the plain-socket HTTP request.
#pragma once

#include <cstddef>
#include <string>

namespace lorvik::platform {

class TcpConnection {
 public:
  TcpConnection() = default;
  ~TcpConnection() { close(); }
  TcpConnection(const TcpConnection&) = delete;
  TcpConnection& operator=(const TcpConnection&) = delete;

  // Resolves host and connects to the first address that answers; every receive then waits at
  // most receiveTimeoutMs. False when the name does not resolve or no address accepts.
  bool connect(const std::string& host, const std::string& port, int receiveTimeoutMs);
  // Sends every byte (a peer that is gone never raises a signal); false when sending fails.
  bool send_all(const std::string& bytes);
  // Bytes received into buffer (at most size); 0 when the peer closed, the time-out hit or
  // receiving failed.
  std::size_t receive(char* buffer, std::size_t size);
  // Shuts both directions down and closes.
  void close();

 private:
  int fd = -1;
};

}  // namespace lorvik::platform
