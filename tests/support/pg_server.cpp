#include "pg_server.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "run_capture.h"

namespace lorvik::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVersionsFolder = "/usr/lib/postgresql";  // Debian: <version>/bin
constexpr int kServerTimeoutSeconds = 60;

}  // namespace

std::string PgServer::binaries() {
  std::error_code failed;
  std::string found;
  for (const auto& entry : fs::directory_iterator(kVersionsFolder, failed)) {
    const fs::path bin = entry.path() / "bin";
    // The newest installed version: names compare as numbers of equal length here (13, 15, 16).
    if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl") && bin.string() > found)
      found = bin.string();
  }
  return found;
}

PgServer::PgServer(std::string password) : password_(std::move(password)) {
  // Short path: the socket's path must stay below about 100 bytes.
  std::string pattern = "/tmp/lorvik-pg-XXXXXX";
  if (::mkdtemp(pattern.data())) folder_ = pattern;
}

PgServer::~PgServer() {
  if (running_) stop();
  if (!folder_.empty()) {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }
}

// The server refuses to run as root: then its programs run as nobody, and the folder is theirs.
bool PgServer::run(const std::vector<std::string>& argv) {
  std::vector<std::string> command;
  if (::geteuid() == 0) command = {"/usr/sbin/runuser", "-u", "nobody", "--"};
  command.insert(command.end(), argv.begin(), argv.end());
  const CapturedRun result = run_and_capture(command, folder_, kServerTimeoutSeconds);
  if (result.exitCode == 0) return true;
  error_ = argv.front() + " failed: " + result.output;
  return false;
}

bool PgServer::start() {
  error_.clear();
  if (folder_.empty()) {
    error_ = "cannot create a temporary folder";
    return false;
  }
  if (binaries().empty()) {
    error_ = std::string("the PostgreSQL server programs (initdb, pg_ctl) are not installed below ") +
             kVersionsFolder;
    return false;
  }
  if (::geteuid() == 0) {
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || ::chown(folder_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
      error_ = "cannot hand the server folder to nobody";
      return false;
    }
  }
  const std::string bin = binaries();
  if (!initialised_) {
    std::vector<std::string> initdb = {bin + "/initdb", "-D",          folder_ + "/data", "-U", kUser, "-E",
                                       "UTF8",          "--no-locale", "--no-sync"};
    if (password_.empty()) {
      initdb.insert(initdb.end(), {"-A", "trust"});
    } else {
      const std::string passwordFile = folder_ + "/initial-password";
      { std::ofstream(passwordFile) << password_ << "\n"; }
      if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody || ::chown(passwordFile.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
          error_ = "cannot hand the password file to nobody";
          return false;
        }
      }
      initdb.insert(initdb.end(), {"-A", "scram-sha-256", "--pwfile=" + passwordFile});
    }
    const bool made = run(initdb);
    std::error_code ignored;
    fs::remove(folder_ + "/initial-password", ignored);
    if (!made) return false;
    initialised_ = true;
  }
  if (!run({bin + "/pg_ctl", "-D", folder_ + "/data", "-l", folder_ + "/server.log", "-o",
            "-k " + folder_ + " -c listen_addresses='' -c fsync=off", "-w", "start"}))
    return false;
  running_ = true;
  return true;
}

bool PgServer::stop() {
  if (!running_) return true;
  running_ = !run({binaries() + "/pg_ctl", "-D", folder_ + "/data", "-m", "fast", "-w", "stop"});
  return !running_;
}

bool PgServer::create_database(const std::string& name) {
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) {
      error_ = "not a database name: " + name;
      return false;
    }
  const char* keys[] = {"host", "user", "dbname", "password", nullptr};
  const char* values[] = {folder_.c_str(), kUser, "postgres", password_.empty() ? nullptr : password_.c_str(),
                          nullptr};
  PGconn* connection = PQconnectdbParams(keys, values, 0);
  bool ok = PQstatus(connection) == CONNECTION_OK;
  if (ok) {
    // A name cannot be a parameter; it was checked above to hold only letters, digits and '_'.
    PGresult* result = PQexec(connection, ("CREATE DATABASE " + name).c_str());
    ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
  }
  if (!ok) error_ = PQerrorMessage(connection);
  PQfinish(connection);
  return ok;
}

}  // namespace lorvik::test
