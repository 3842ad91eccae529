// The plain-socket HTTP/1.1 GET (used for the start-up usage count) on POSIX sockets.
#include <netdb.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <string>

#include "fetch/page_fetch.h"

namespace {

constexpr int kReceiveChunk = 512;
constexpr int kReceiveChunkBudget = 194;  // 99000 bytes counted in steps of 512
constexpr const char* kDefaultPort = "80";

class Socket {
 public:
  explicit Socket(int descriptor) : fd(descriptor) {}
  ~Socket() {
    if (fd >= 0) ::close(fd);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int get() const { return fd; }
  void close_now() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

 private:
  int fd;
};

struct AddressList {
  addrinfo* head = nullptr;
  ~AddressList() {
    if (head) freeaddrinfo(head);
  }
};

// "host:port" → host and port; a host without a numeric port uses port 80.
void split_host_port(const std::string& hostPart, std::string& host, std::string& port) {
  const std::size_t colon = hostPart.rfind(':');
  if (colon != std::string::npos && colon + 1 < hostPart.size() &&
      hostPart.find_first_not_of("0123456789", colon + 1) == std::string::npos) {
    host = hostPart.substr(0, colon);
    port = hostPart.substr(colon + 1);
  } else {
    host = hostPart;
    port = kDefaultPort;
  }
}

// A connected socket with the receive time-out set, or -1.
int connect_to(const std::string& host, const std::string& port, int receiveTimeoutMs) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  AddressList addresses;
  if (host.empty() || getaddrinfo(host.c_str(), port.c_str(), &hints, &addresses.head) != 0) return -1;

  timeval timeout{};
  timeout.tv_sec = receiveTimeoutMs / 1000;
  timeout.tv_usec = static_cast<suseconds_t>(receiveTimeoutMs % 1000) * 1000;
  for (addrinfo* a = addresses.head; a; a = a->ai_next) {
    int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
    if (fd < 0) continue;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) return fd;
    ::close(fd);
  }
  return -1;
}

bool send_all(int fd, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

int GetUrlContentCookie(const std::string& url, std::string& page, const std::string& cookie, int receiveTimeoutMs) {
  const std::size_t slash = url.find('/');
  const std::string hostPart = url.substr(0, slash);
  const std::string path = slash == std::string::npos ? "/" : url.substr(slash);
  std::string host, port;
  split_host_port(hostPart, host, port);

  Socket socket(connect_to(host, port, receiveTimeoutMs));
  if (socket.get() < 0) return -1;

  const std::string request = "GET " + path + " HTTP/1.1\r\n" + "HOST: " + hostPart +
                              "\r\nConnection: Keep-Alive\r\n" + "Cookie:" + cookie + "\r\n\r\n";
  if (!send_all(socket.get(), request)) {
    ::shutdown(socket.get(), SHUT_RDWR);
    socket.close_now();
    return 0;
  }

  // The peer keeps the connection alive, so the page usually ends with the receive time-out.
  std::array<char, kReceiveChunk> chunk{};
  for (int i = 0; i < kReceiveChunkBudget; ++i) {
    ssize_t n = ::recv(socket.get(), chunk.data(), chunk.size(), 0);
    if (n <= 0) break;
    page.append(chunk.data(), static_cast<std::size_t>(n));
  }
  return 0;
}
