// File-system calls. Names inside the collector are GBK; they are converted to UTF-8 here,
// at the call, so a Linux file browser shows them right. No shell is ever started.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace lorvik::platform {

std::string native_path(const std::string& gbkPath);  // the UTF-8 form used for the OS call
bool path_exists(const std::string& gbkPath);
bool is_directory(const std::string& gbkPath);
// Whether the path is a regular file of 0 bytes that this process may read (a status call and an access
// check).
bool is_empty_readable_file(const std::string& gbkPath);
bool make_directories(const std::string& gbkPath);  // like "md": creates missing parents
bool remove_file(const std::string& gbkPath);       // like "del": false when nothing was removed
bool rename_file(const std::string& gbkFrom, const std::string& gbkTo);
std::FILE* open_file(const std::string& gbkPath, const char* mode);
// Whole file into out; false when it cannot be read: missing, a folder, no permission or a read
// error part-way. Never throws; error then holds the system's text for the cause.
bool read_file(const std::string& gbkPath, std::string& out);
bool read_file(const std::string& gbkPath, std::string& out, std::string& error);
// Who may read a written file: as the process's file-creation mask allows, or only its owner
// (files that hold secrets such as cookies).
enum class FileMode { kDefault, kOwnerOnly };
// Writes the file through a temporary file in the same folder renamed over the old one, so
// a crash never leaves a half-written file. false on any failure (the old file then stays).
bool write_file_atomically(const std::string& gbkPath, const std::string& content,
                           FileMode mode = FileMode::kDefault);
// write_file_atomically unless the file already holds exactly this content; then nothing is
// written (no sync, the file keeps its inode and time) and unchanged, when given, is set. A file
// of another size is not read. problem (when given) receives the system's reason of a failure.
bool write_file_atomically_if_changed(const std::string& gbkPath, const std::string& content,
                                      bool* unchanged = nullptr, std::string* problem = nullptr);
// The same for a path as the operating system spells it; problem (when given) receives the
// system's reason of a failure.
bool write_native_file_atomically(const std::string& nativePath, const std::string& content,
                                  FileMode mode = FileMode::kDefault, std::string* problem = nullptr);
// One file of a batch written by write_files_atomically.
struct FileWrite {
  std::string gbkPath;
  std::string content;
  FileMode mode = FileMode::kDefault;
};
// Replaces several files at once with the same guarantee as write_file_atomically, but with
// one pass of syncs for the whole set: every temporary is written, then the writeback of all is
// started and each is synced, then all are renamed, then each folder touched is synced once. The result says
// for each file whether it now holds its new content. Where a path appears twice, the last content is written
// and both entries share its result.
std::vector<bool> write_files_atomically(const std::vector<FileWrite>& files);
// Removes the temporary files that an interrupted write_file_atomically left below the folder
// (names ending in ".tmp" and a process number); the number of files removed.
int remove_leftover_temporaries(const std::string& gbkFolder);
// Creates (or empties) the file readable and writable by its owner only, also when it existed
// with wider permissions; nullptr when it cannot be opened.
std::FILE* create_owner_only(const std::string& gbkPath);
// Whether the group or other users may read the file (false when it does not exist).
bool readable_by_others(const std::string& gbkPath);
// Creates the file empty unless it exists; never truncates what another process just wrote.
bool create_if_absent(const std::string& gbkPath);
// The system's text for an errno value ("No space left on device").
std::string error_text(int error);

}  // namespace lorvik::platform
