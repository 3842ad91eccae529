// File-system calls. Names inside the collector are GBK; they are converted to UTF-8 here,
// at the call, so a Linux file browser shows them right. No shell is ever started.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

std::string native_path(const std::string& gbkPath);  // the UTF-8 form used for the OS call
bool path_exists(const std::string& gbkPath);
bool is_directory(const std::string& gbkPath);
bool make_directories(const std::string& gbkPath);  // like "md": creates missing parents
bool remove_file(const std::string& gbkPath);       // like "del": false when nothing was removed
bool rename_file(const std::string& gbkFrom, const std::string& gbkTo);
std::FILE* open_file(const std::string& gbkPath, const char* mode);
// Whole file into out; false when it cannot be read: missing, a folder, no permission or a read
// error part-way. Never throws; error then holds the system's text for the cause.
bool read_file(const std::string& gbkPath, std::string& out);
bool read_file(const std::string& gbkPath, std::string& out, std::string& error);
// Writes the file through a temporary file in the same folder renamed over the old one, so
// a crash never leaves a half-written file. false on any failure (the old file then stays);
// the second form gives the errno of the failing call.
bool write_file_atomically(const std::string& gbkPath, const std::string& content);
bool write_file_atomically(const std::string& gbkPath, const std::string& content, int& error);
// Creates (or empties) the file readable and writable by its owner only, also when it existed
// with wider permissions; nullptr when it cannot be opened.
std::FILE* create_owner_only(const std::string& gbkPath);
// Whether the group or other users may read the file (false when it does not exist).
bool readable_by_others(const std::string& gbkPath);
// Creates the file empty unless it exists; never truncates what another process just wrote.
bool create_if_absent(const std::string& gbkPath);
// The system's text for an errno value ("No space left on device").
std::string error_text(int error);
// Removes the temporary files that an interrupted write_file_atomically left below the folder
// (names ending in ".tmp" and a process number); the number of files removed.
int remove_leftover_temporaries(const std::string& gbkFolder);

}  // namespace platform
