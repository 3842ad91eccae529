// Finding a task's newest report or repost folder among the entries of a folder whose names
// begin with the task's name.
#pragma once

#include <QString>

#include <functional>

namespace newestentry {

// True when folder holds a plain file (not a folder) whose name begins with prefix.
bool hasFileWithPrefix(const QString& folder, const QString& prefix);

// Name of the entry of folder, among all whose names begin with prefix (files, folders and
// hidden entries alike), with the latest last-write time. Times count in steps of two
// seconds; a folder counts as older than any file; on equal times the entry listed first
// stays. Empty when nothing matches.
QString newestEntryWithPrefix(const QString& folder, const QString& prefix);

// Name of the plain file of folder, among those whose names match, with the latest last-write
// time (in the same two-second steps; on equal times the file listed first stays). Empty when
// none matches.
QString newestEntryMatching(const QString& folder, const std::function<bool(const QString&)>& matches);

}  // namespace newestentry
