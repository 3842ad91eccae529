/*
 * Builds one cookie file for each entry of kCookieSites from the export files found in that site's
 * folder. RefreshCookieFiles drives the work: export_files lists the exports, site_headers turns
 * each into at most one header, CookieRecordsXml wraps the headers, and WriteOwnerOnly stores the
 * result. One export stands for one account, so cookies of different files are never merged.
 * Skipped exports and sites are reported through messages and do not stop the remaining sites.
 */
#include "cookie_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cookie_export.h"
#include "platform/encoding.h"
#include "platform/filesystem.h"
#include "util/qxml.h"

namespace lorvik::cookieget {

using collector::xml_escaped;

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kCollectorCookieLimit = 1999;  // longer cookies do not fit the collector's lists

// An empty file counts as read: inserting nothing sets a fail bit on buffer, not on in, so the
// result is true with empty text.
bool read_whole(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = buffer.str();
  return !in.bad();
}

// Export files of one site, in name order (accounts keep their places between rounds). Only
// "*.txt" files count: editor backups ("a.txt~") and other leftovers are not accounts.
std::vector<fs::path> export_files(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // With ec passed, a folder that cannot be opened gives an empty range instead of an exception,
  // and the caller then sees no exports.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || name[0] == '.') continue;
    // The length test also keeps size() - 4 from wrapping around. The comparison is
    // case-sensitive, so "a.TXT" is not taken.
    if (name.size() <= 4 || name.compare(name.size() - 4, 4, ".txt") != 0) continue;
    if (entry.is_regular_file(ec)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Headers of every usable export of one site.
std::vector<std::string> site_headers(const std::vector<fs::path>& files, const CookieSite& site,
                                      std::int64_t now, std::vector<std::string>& messages) {
  std::vector<std::string> headers;
  for (const fs::path& file : files) {
    const std::string shown = std::string("cookies/") + site.exportFolder + "/" + file.filename().string();
    std::string text, problem;
    std::vector<ExportedCookie> cookies;
    if (!read_whole(file, text)) {
      messages.push_back("cannot read " + shown + ", skipped");
      continue;
    }
    int skippedLines = 0;
    if (!ReadCookieExport(text, cookies, problem, &skippedLines)) {
      // False with some cookies present means only part of the export was malformed, so the good
      // lines are still used. An export holding nothing but comments returns true and is caught by
      // the empty header test below.
      if (cookies.empty()) {
        messages.push_back("malformed cookie export " + shown + " (" + problem + "), skipped");
        continue;
      }
      messages.push_back(shown + ": " + std::to_string(skippedLines) + " malformed line(s) skipped (" +
                         problem + ")");
    }
    std::string header = CookieHeaderFor(cookies, site.domain, now);
    if (header.empty()) {
      messages.push_back(shown + " holds no unexpired cookie for " + site.domain + ", skipped");
      continue;
    }
    // An oversized header is dropped whole, since cutting it could leave half a cookie. Exactly
    // 1999 bytes still passes. The size is taken before GBK conversion and XML escaping, and the
    // message spells the limit out by hand, so it must change along with the constant.
    if (header.size() > kCollectorCookieLimit) {
      messages.push_back(shown + ": the cookies for " + site.domain + " take " +
                         std::to_string(header.size()) +
                         " bytes, more than the collector keeps (1999), skipped");
      continue;
    }
    headers.push_back(std::move(header));
  }
  return headers;
}

}  // namespace

std::string CookieRecordsXml(const std::vector<std::string>& headers) {
  std::string xml = "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<RECORDS>\n";
  // Conversion comes first because the declaration promises GBK; escaping then works on the
  // converted bytes.
  for (const std::string& header : headers)
    xml += "<RECORD>\n<cookie>" + xml_escaped(platform::utf8_to_gbk(header)) + "</cookie>\n</RECORD>\n";
  xml += "</RECORDS>\n";
  return xml;
}

bool WriteOwnerOnly(const std::string& path, const std::string& content, std::string& problem) {
  return platform::write_native_file_atomically(path, content, platform::FileMode::kOwnerOnly, &problem);
}

bool RefreshCookieFiles(const std::string& folder, std::int64_t now, std::vector<std::string>& messages) {
  bool allWritten = true;
  for (const CookieSite& site : kCookieSites) {
    const fs::path exportFolder = fs::path(folder) / "cookies" / site.exportFolder;
    std::error_code ec;
    if (!fs::is_directory(exportFolder, ec)) {
      // Made for the user to put the exports in; only the owner may look inside.
      fs::create_directories(exportFolder, ec);
      // Reached only when the folder was absent at the check above, so the mode of an existing
      // folder is not altered.
      fs::permissions(exportFolder, fs::perms::owner_all, ec);
    }
    const std::vector<fs::path> files = export_files(exportFolder);
    const std::string target = (fs::path(folder) / site.fileName).string();
    // Without exports the file may hold cookies made by hand or brought from elsewhere: it is
    // left as it is, not replaced by an empty list.
    if (files.empty()) {
      messages.push_back(std::string(site.fileName) + ": no exports in cookies/" + site.exportFolder +
                         ", file left unchanged");
      continue;
    }
    const std::vector<std::string> headers = site_headers(files, site, now, messages);
    // Exports exist but none gave a header, for example because every cookie has expired; the
    // previous file stays in place here too.
    if (headers.empty()) {
      messages.push_back(std::string(site.fileName) + ": no usable export in cookies/" + site.exportFolder +
                         ", file left unchanged");
      continue;
    }
    std::string problem;
    if (WriteOwnerOnly(target, CookieRecordsXml(headers), problem)) {
      // The count is of headers, not export files: three exports of which one has expired report
      // "2 account(s)".
      messages.push_back(std::string(site.fileName) + ": " + std::to_string(headers.size()) + " account(s)");
    } else {
      messages.push_back("cannot write " + std::string(site.fileName) + ": " + problem);
      // Only a failed write makes the result false; a site left unchanged still counts as success.
      allWritten = false;
    }
  }
  return allWritten;
}

}  // namespace lorvik::cookieget
