// The names the collector gives a task's files, worked out with the collector's own naming
// functions so the task manager finds exactly that task's report and repost folder.
//
// The collector reads the name in GBK (a character GBK lacks becomes "?"), keeps at most 99 bytes
// cut at a character boundary, removes \ / : * ? " < > | and control characters and turns % into
// the full-width ％ (file_safe_task_name). It then names a task whose cleaned name is empty or
// only dots "_", and appends "_<id>" to all but one of the tasks whose names clean alike
// (task_file_names.h). Its report is "<that name>互联网信息报告_<year>-<month>-<day>.xls" in result/, its
// repost folder result/转载文章/<that name>; the file system holds the names in UTF-8.
#pragma once

#include <QString>

#include <string>

namespace lorvik::taskmanager {

// Longest task name the collector keeps, in GBK bytes.
inline constexpr int kTaskNameBytes = 99;

// The task name as the collector holds it: GBK, cut to its task-name field.
std::string collector_task_name(const QString& taskName);
// A GBK name of the collector's in the UTF-8 form the folders on disk hold.
QString from_collector_name(const std::string& gbk);

// The task name as the collector uses it in file names (see above); empty for an empty name.
QString file_safe_task_name(const QString& taskName);

// True when fileName is a report file of the task whose file-safe name is safeName: the name,
// the report marker, a date and ".xls", nothing before or between.
bool is_report_file_of(const QString& fileName, const QString& safeName);

}  // namespace lorvik::taskmanager
