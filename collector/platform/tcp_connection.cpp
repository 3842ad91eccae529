#include "platform/tcp_connection.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace lorvik::platform {
namespace {

struct AddressList {
  addrinfo* head = nullptr;
  ~AddressList() {
    if (head) freeaddrinfo(head);
  }
};

}  // namespace

bool TcpConnection::connect(const std::string& host, const std::string& port, int receiveTimeoutMs) {
  close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  AddressList addresses;
  if (host.empty() || getaddrinfo(host.c_str(), port.c_str(), &hints, &addresses.head) != 0) return false;

  timeval timeout{};
  timeout.tv_sec = receiveTimeoutMs / 1000;
  timeout.tv_usec = static_cast<suseconds_t>(receiveTimeoutMs % 1000) * 1000;
  for (addrinfo* a = addresses.head; a; a = a->ai_next) {
    int candidate = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (candidate < 0) continue;
    ::setsockopt(candidate, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(candidate, a->ai_addr, a->ai_addrlen) == 0) {
      fd = candidate;
      return true;
    }
    ::close(candidate);
  }
  return false;
}

bool TcpConnection::send_all(const std::string& bytes) {
  if (fd < 0) return false;
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

std::size_t TcpConnection::receive(char* buffer, std::size_t size) {
  if (fd < 0) return 0;
  ssize_t n = ::recv(fd, buffer, size, 0);
  return n > 0 ? static_cast<std::size_t>(n) : 0;
}

void TcpConnection::close() {
  if (fd < 0) return;
  ::shutdown(fd, SHUT_RDWR);
  ::close(fd);
  fd = -1;
}

}  // namespace lorvik::platform
