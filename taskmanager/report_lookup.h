// A task's newest report in result/ of the program folder, found by the collector's file-name
// rule (exact names only, see report_names.h).
#pragma once

#include <QString>

namespace lorvik::taskmanager {

// The full path of the newest report of the task; empty when it has none.
QString newest_report_path(const QString& programDir, const QString& taskName);

}  // namespace lorvik::taskmanager
