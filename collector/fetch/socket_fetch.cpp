// The plain-socket HTTP/1.1 GET (used for the start-up usage count).
#include <array>
#include <string>

#include "fetch/socket_fetch.h"
#include "platform/tcp_connection.h"

namespace lorvik::collector {

namespace {

constexpr int kReceiveChunk = 512;
constexpr int kReceiveChunkBudget = 194;  // 99000 bytes counted in steps of 512
constexpr const char* kDefaultPort = "80";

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

}  // namespace

int GetUrlContentCookie(const std::string& url, std::string& page, const std::string& cookie,
                        int receiveTimeoutMs) {
  const std::size_t slash = url.find('/');
  const std::string hostPart = url.substr(0, slash);
  const std::string path = slash == std::string::npos ? "/" : url.substr(slash);
  std::string host, port;
  split_host_port(hostPart, host, port);

  platform::TcpConnection connection;
  if (!connection.connect(host, port, receiveTimeoutMs)) return -1;

  const std::string request = "GET " + path + " HTTP/1.1\r\n" + "HOST: " + hostPart +
                              "\r\nConnection: Keep-Alive\r\n" + "Cookie:" + cookie + "\r\n\r\n";
  if (!connection.send_all(request)) {
    connection.close();
    return 0;
  }

  // The peer keeps the connection alive, so the page usually ends with the receive time-out.
  std::array<char, kReceiveChunk> chunk{};
  for (int i = 0; i < kReceiveChunkBudget; ++i) {
    const std::size_t n = connection.receive(chunk.data(), chunk.size());
    if (n == 0) break;
    page.append(chunk.data(), n);
  }
  return 0;
}

}  // namespace lorvik::collector
