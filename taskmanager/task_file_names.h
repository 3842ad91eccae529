// The exact name part the collector gives each task's report and repost folder. Besides cleaning
// the name (report_names.h), the collector names a task whose cleaned name is empty or only dots
// "_", and when several enabled tasks clean to the same name, the one with the lowest id keeps it
// and every other gets "_<id>" appended (again while that is taken). The task manager names them
// with the collector's own function over the same task list, or it would open another task's
// report.
#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>

namespace lorvik::taskmanager {

struct TaskNameEntry {
  int id = 0;
  QString name;
  bool enabled = false;
};

// Id, name and enabled state of every task record of a task list document, read as the
// collector reads them (leading blanks and digits of ID and STATE; STATE 1 = enabled).
QList<TaskNameEntry> task_name_entries(const QDomDocument& doc);

// The name part of the files of the task with this id: the collector's rule over the enabled
// tasks of the list; a disabled task is named as if it were enabled too (its old reports were
// written while it was). Empty when no task has that id.
QString task_file_name(const QList<TaskNameEntry>& tasks, int id);

// The id of the task with this name as the collector keeps it (GBK, cut to the field: the name the
// results store holds), an enabled one first; -1 when none has it.
int task_id_by_name(const QList<TaskNameEntry>& tasks, const QString& name);

// task_file_name (by the ID text of the record) and task_id_by_name (by name) over the task list file at
// path. When the list cannot be read or holds no such task, the cleaned name alone is the best guess.
QString task_file_name_in_list(const QString& taskListPath, const QString& idText, const QString& taskName);
QString task_file_name_in_list(const QString& taskListPath, const QString& taskName);

}  // namespace lorvik::taskmanager
