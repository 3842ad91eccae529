#include "local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "platform/accepted_connections.h"

namespace lorvik::test {

LocalHttpServer::LocalHttpServer(const std::function<void(httplib::Server&)>& routes, int threads) {
  server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
  // Answers leave at once also on a kept-alive connection; routes may change this.
  server.set_tcp_nodelay(true);
  routes(server);
  // The library listens with a backlog of 5; a batch of 15 connecting at once would see its
  // extra connections retried a second later. Take the socket and widen the backlog.
  int listenSocket = -1;
  server.set_socket_options([&listenSocket](int fd) {
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    listenSocket = fd;
  });
  boundPort = server.bind_to_any_port("127.0.0.1");
  if (listenSocket >= 0) ::listen(listenSocket, 128);
  if (boundPort <= 0) throw std::runtime_error("cannot bind a test server on 127.0.0.1");
  thread = std::thread([this] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LocalHttpServer::~LocalHttpServer() {
  server.stop();
  // Clients keep connections alive between requests; the workers would wait out each idle one.
  lorvik::platform::end_accepted_connections(boundPort);
  if (thread.joinable()) thread.join();
}

int unused_port() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t length = sizeof address;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  const int port = ntohs(address.sin_port);
  ::close(fd);  // nothing listens there now
  return port;
}

}  // namespace lorvik::test
