// The per-user program folder of an installed suite. Installed, the programs lie in <prefix>/bin
// and the shipped data in <prefix>/share/lorvik, which nobody but root may write; each user then
// works in $XDG_DATA_HOME/lorvik (default ~/.local/share/lorvik), made from the shipped data on
// first start. The folder is owner-only (0700) and so are the files that hold logins, cookies and
// server addresses (0600).
//
// The folder keeps a manifest of the shipped files as they were copied (SHA-256 per file). On a
// later start a file that still matches its manifest entry (the user never edited it) is
// refreshed from a newer install; an edited file is kept as the user left it.
#pragma once

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "sha256.h"

namespace lorvik::userfolder {

namespace fs = std::filesystem;

// Where the shipped data lies, seen from the folder of the installed programs.
inline constexpr const char* kShippedDataFromPrograms = "../share/lorvik";
// The manifest of the shipped files in a user's folder.
inline constexpr const char* kManifestName = ".shipped-files";

// A program folder holds the configuration or the engine list (the collector reads both there).
inline bool is_program_folder(const fs::path& folder) {
  std::error_code error;
  return fs::is_regular_file(folder / "serverconfig.xml", error) ||
         fs::is_regular_file(folder / "engine.xml", error);
}

// Files that hold logins, cookies or server addresses: readable by their owner only.
inline bool is_secret_file(const std::string& name) {
  return name == "serverconfig.xml" || name == "engine.xml" ||
         (name.rfind("cookie_", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".xml") == 0);
}

// $XDG_DATA_HOME when it is an absolute path (the XDG rule: a relative one is ignored), else
// ~/.local/share, with the home folder from $HOME or else the password database.
inline fs::path data_home() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  std::string homeFolder = home && home[0] == '/' ? home : "";
  if (homeFolder.empty()) {
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) homeFolder = entry->pw_dir;
  }
  if (homeFolder.empty()) return {};
  return fs::path(homeFolder) / ".local/share";
}

// $XDG_DATA_HOME/lorvik; empty when the user has no home folder.
inline fs::path default_folder() {
  const fs::path home = data_home();
  return home.empty() ? fs::path() : home / "lorvik";
}

// The folder of the running program.
inline fs::path program_dir() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::current_path(error) : self.parent_path();
}

// <program dir>/../share/lorvik when it exists, else empty (a build tree has none).
inline fs::path shipped_data_dir(const fs::path& programDir = program_dir()) {
  std::error_code error;
  const fs::path data = (programDir / kShippedDataFromPrograms).lexically_normal();
  return fs::is_directory(data, error) ? data : fs::path();
}

// What preparing a folder did; message explains a failure.
struct Preparation {
  bool ok = false;
  bool created = false;
  std::vector<std::string> copied;     // absent files taken from the shipped data
  std::vector<std::string> refreshed;  // unedited files replaced by a newer shipped version
  std::vector<std::string> kept;       // edited files left as they are although the shipped one changed
  std::string message;
};

namespace detail {

inline bool read_file(const fs::path& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return !in.bad();
}

// Writes bytes to a temporary file beside path with the given mode and renames it over path, so
// an interrupted start never leaves a half-written file.
inline bool write_file(const fs::path& path, const std::string& bytes, mode_t mode, std::string& message) {
  const fs::path temporary = path.parent_path() / ("." + path.filename().string() + ".new");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out || !out.flush()) {
      message = "cannot write " + temporary.string() + ": " + std::strerror(errno);
      std::error_code ignored;
      fs::remove(temporary, ignored);
      return false;
    }
  }
  if (::chmod(temporary.c_str(), mode) != 0 || ::rename(temporary.c_str(), path.c_str()) != 0) {
    message = "cannot write " + path.string() + ": " + std::strerror(errno);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

// Manifest lines: "<sha256>  <relative path>".
inline std::map<std::string, std::string> read_manifest(const fs::path& file) {
  std::map<std::string, std::string> entries;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() > 66 && line.compare(64, 2, "  ") == 0) entries[line.substr(66)] = line.substr(0, 64);
  }
  return entries;
}

inline std::string manifest_text(const std::map<std::string, std::string>& entries) {
  std::string text = "# Shipped files as last copied into this folder (SHA-256); do not edit.\n";
  for (const auto& [name, digest] : entries) text += digest + "  " + name + "\n";
  return text;
}

}  // namespace detail

// Makes folder a program folder from the shipped data, or brings one up to date. Only the files
// at the top of the shipped folder are program-folder files (the keyword dictionary and the
// guide below it are read where they are installed). Also creates log/, which the collector
// needs and does not create itself.
inline Preparation prepare(const fs::path& folder, const fs::path& shipped) {
  Preparation result;
  std::error_code error;
  if (shipped.empty() || !fs::is_directory(shipped, error)) {
    result.message = "no shipped data folder " + shipped.string();
    return result;
  }
  if (!fs::exists(folder, error)) {
    fs::create_directories(folder, error);
    if (error) {
      result.message = "cannot create " + folder.string() + ": " + error.message();
      return result;
    }
    ::chmod(folder.c_str(), 0700);
    result.created = true;
  }
  if (!fs::is_directory(folder, error)) {
    result.message = folder.string() + " is not a folder";
    return result;
  }

  const fs::path manifestPath = folder / kManifestName;
  const std::map<std::string, std::string> manifest = detail::read_manifest(manifestPath);
  std::map<std::string, std::string> updated;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(shipped, error))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (error) {
    result.message = "cannot read " + shipped.string() + ": " + error.message();
    return result;
  }

  for (const fs::path& source : files) {
    const std::string name = source.filename().string();
    std::string shippedBytes;
    if (!detail::read_file(source, shippedBytes)) {
      result.message = "cannot read " + source.string();
      return result;
    }
    const std::string shippedDigest = sha256::hex_digest(shippedBytes);
    const fs::path target = folder / name;
    const mode_t mode = is_secret_file(name) ? 0600 : 0644;

    std::string currentBytes;
    if (!fs::exists(target, error)) {
      if (!detail::write_file(target, shippedBytes, mode, result.message)) return result;
      result.copied.push_back(name);
      updated[name] = shippedDigest;
      continue;
    }
    if (!detail::read_file(target, currentBytes)) {
      result.message = "cannot read " + target.string();
      return result;
    }
    const std::string currentDigest = sha256::hex_digest(currentBytes);
    const auto recorded = manifest.find(name);
    if (currentDigest == shippedDigest) {
      updated[name] = shippedDigest;
    } else if (recorded != manifest.end() && recorded->second == currentDigest) {
      if (!detail::write_file(target, shippedBytes, mode, result.message)) return result;
      result.refreshed.push_back(name);
      updated[name] = shippedDigest;
    } else {
      // Edited by the user (or there before any manifest): the user's version stays. It is
      // reported once per new shipped version; the manifest then records that version, which
      // the edited file does not match, so it is never replaced.
      if (recorded == manifest.end() || recorded->second != shippedDigest) result.kept.push_back(name);
      updated[name] = shippedDigest;
    }
  }

  fs::create_directory(folder / "log", error);
  if (error) {
    result.message = "cannot create " + (folder / "log").string() + ": " + error.message();
    return result;
  }
  if (updated != manifest &&
      !detail::write_file(manifestPath, detail::manifest_text(updated), 0600, result.message))
    return result;
  result.ok = true;
  return result;
}

// Empty when the program folder can be written (the folder itself, for result/, tasklist.txt
// and restart.flg, and its log/ folder); else what cannot be written and why.
inline std::string unwritable_part(const fs::path& folder) {
  if (::access(folder.c_str(), W_OK | X_OK) != 0) return folder.string() + ": " + std::strerror(errno);
  const fs::path log = folder / "log";
  if (::access(log.c_str(), F_OK) == 0 && ::access(log.c_str(), W_OK | X_OK) != 0)
    return log.string() + ": " + std::strerror(errno);
  return {};
}

}  // namespace lorvik::userfolder
