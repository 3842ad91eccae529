#include "store/store_settings.h"

#include <algorithm>
#include <cctype>

namespace lorvik::store {
namespace {

std::string trimmed(const std::string& text) {
  const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto first = std::find_if_not(text.begin(), text.end(), blank);
  auto last = std::find_if_not(text.rbegin(), text.rend(), blank).base();
  return first < last ? std::string(first, last) : std::string();
}

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool all_digits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

}  // namespace

void split_server(const std::string& server, std::string& host, std::string& port) {
  host = trimmed(server);
  port.clear();
  if (host.empty() || host.front() == '/') return;
  if (host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string::npos) return;
    if (close + 1 < host.size() && host[close + 1] == ':' && all_digits(host.substr(close + 2)))
      port = host.substr(close + 2);
    host = host.substr(1, close - 1);
    return;
  }
  const std::size_t colon = host.rfind(':');
  // One colon only: a bare IPv6 address keeps its colons.
  if (colon != std::string::npos && host.find(':') == colon && all_digits(host.substr(colon + 1))) {
    port = host.substr(colon + 1);
    host.erase(colon);
  }
}

StoreSettings store_settings(const std::string& dbservertype, const std::string& dbservername,
                             const std::string& dbname, const std::string& dbuser, const std::string& dbpwd,
                             const std::string& programFolder) {
  StoreSettings s;
  s.typeText = trimmed(dbservertype);
  const std::string type = lower(s.typeText);
  if (type.empty() || type == "sqlite")
    s.kind = StoreKind::Sqlite;
  else if (type == "postgresql")
    s.kind = StoreKind::Postgresql;
  else if (type == "none")
    s.kind = StoreKind::None;
  else
    s.kind = StoreKind::Unknown;
  const std::string folder = programFolder.empty() ? std::string(".") : programFolder;
  s.sqliteFile = folder + "/result/results.sqlite";
  split_server(dbservername, s.host, s.port);
  s.database = trimmed(dbname);
  s.user = trimmed(dbuser);
  s.password = dbpwd;
  return s;
}

std::string describe(const StoreSettings& s) {
  switch (s.kind) {
    case StoreKind::None:
      return "results store: none";
    case StoreKind::Sqlite:
      return "results store: SQLite " + s.sqliteFile;
    case StoreKind::Postgresql: {
      std::string text = "results store: PostgreSQL";
      text += " host " + (s.host.empty() ? std::string("(default)") : s.host);
      if (!s.port.empty()) text += " port " + s.port;
      text += " database " + (s.database.empty() ? std::string("(default)") : s.database);
      text += " user " + (s.user.empty() ? std::string("(default)") : s.user);
      text += s.password.empty() ? " (password from the environment or password file)" : " (password set)";
      return text;
    }
    case StoreKind::Unknown:
      break;
  }
  return "results store: unknown type \"" + s.typeText + "\"";
}

}  // namespace lorvik::store
