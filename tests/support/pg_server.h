// A private PostgreSQL server for tests and benchmarks: initdb into a temporary folder (as the
// unprivileged user "nobody" when run as root), listening only on a Unix socket in that folder
// (no TCP port), stopped and removed with the object, whatever the test did.
#pragma once

#include <string>
#include <vector>

namespace lorvik::test {

class PgServer {
 public:
  // With a password the server asks every connection for it (scram-sha-256); without one it
  // trusts every local connection.
  explicit PgServer(std::string password = {});
  ~PgServer();
  PgServer(const PgServer&) = delete;
  PgServer& operator=(const PgServer&) = delete;

  // The server programs' folder, or empty when they are not installed.
  static std::string binaries();

  // initdb (once) and start; false with error() on failure.
  bool start();
  // Fast shutdown; false when it did not stop.
  bool stop();
  bool running() const { return running_; }

  const std::string& socket_folder() const { return folder_; }
  static constexpr const char* kUser = "lorvik";
  // Creates a database (name: letters, digits, '_') owned by kUser.
  bool create_database(const std::string& name);
  const std::string& error() const { return error_; }

 private:
  bool run(const std::vector<std::string>& argv);

  std::string password_;
  std::string folder_;
  bool initialised_ = false;
  bool running_ = false;
  std::string error_;
};

}  // namespace lorvik::test
