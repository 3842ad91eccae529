// A task's newest report in result/ of the program folder, found by the collector's file-name
// rule (exact names only, see report_names.h).
#pragma once

#include <QString>

namespace lorvik::taskmanager {

// The full path of the newest report whose name part is fileName (task_file_name); empty when
// there is none.
QString newest_report_path(const QString& programDir, const QString& fileName);

}  // namespace lorvik::taskmanager
