// Finding a task's newest report among the files of a folder.
#pragma once

#include <QString>

#include <functional>

namespace lorvik::taskmanager::newestentry {

// Name of the plain file of folder (hidden ones included), among those whose names match, with
// the latest last-write time. Times count in steps of two seconds; on equal times the file
// listed first stays. Empty when none matches.
QString newestEntryMatching(const QString& folder, const std::function<bool(const QString&)>& matches);

}  // namespace lorvik::taskmanager::newestentry
