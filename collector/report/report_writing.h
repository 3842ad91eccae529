// Writing a task's report file with a bounded number of attempts. A report that cannot be
// written (disk full, no permission, a broken name) is announced with the system's cause; its
// rows stay in memory and the task is marked, so the next output call or the end of the run
// writes them, and the run ends with a non-zero exit code when some report stays unwritten.
#pragma once

#include <string>
#include <vector>

#include "core/search_task.h"

namespace lorvik::collector {

// Writes content as the task's report: three attempts one second apart, a single one when the
// task's last write or the last write of any report failed, so a full disk never holds up the
// run for long. true when the file now holds content.
bool write_task_report(OrigalQueryResult& task, const std::string& content);

// Last attempt for every task whose report is still unwritten; the file names still unwritten.
std::vector<std::string> write_pending_reports(std::vector<OrigalQueryResult>& tasks);

}  // namespace lorvik::collector
