#include "task_file_names.h"

#include <algorithm>
#include <string>
#include <vector>

#include "util/unique_file_names.h"
#include "report_names.h"
#include "task_document.h"
#include "task_list_file.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"

namespace lorvik::taskmanager {

namespace {

// A record's number as the collector reads it (leading blanks and digits).
int leading_decimal(const QString& text) { return collector::decimal_value(text.toStdString()); }

// The cleaned name as the collector uses it alone: "_" for a name that cleans to nothing or dots.
QString name_component(const QString& taskName) {
  return from_collector_name(collector::file_name_component(collector_task_name(taskName)));
}

}  // namespace

QList<TaskNameEntry> task_name_entries(const QDomDocument& doc) {
  QList<TaskNameEntry> entries;
  for (QDomElement record = doc.documentElement().firstChildElement(); !record.isNull();
       record = record.nextSiblingElement()) {
    TaskNameEntry entry;
    entry.id = leading_decimal(taskdoc::childText(record, taskdoc::kId));
    entry.name = taskdoc::childText(record, taskdoc::kTopicName);
    entry.enabled = leading_decimal(taskdoc::childText(record, taskdoc::kState)) == 1;
    entries << entry;
  }
  return entries;
}

QString task_file_name(const QList<TaskNameEntry>& tasks, int id) {
  const auto wanted =
      std::find_if(tasks.begin(), tasks.end(), [id](const TaskNameEntry& t) { return t.id == id; });
  if (wanted == tasks.end()) return {};
  // The collector names the enabled tasks of a run together; the wanted one joins them.
  std::vector<collector::NamedTask> named;
  std::size_t wantedAt = 0;
  for (const TaskNameEntry& task : tasks) {
    if (&task == &*wanted) wantedAt = named.size();
    if (task.enabled || &task == &*wanted) named.push_back({task.id, collector_task_name(task.name)});
  }
  return from_collector_name(collector::unique_file_names(named)[wantedAt]);
}

int task_id_by_name(const QList<TaskNameEntry>& tasks, const QString& name) {
  // Compared as the collector has them (GBK, cut to the field), the form the results store keeps.
  const std::string wanted = collector_task_name(name);
  int found = -1;
  for (const TaskNameEntry& task : tasks) {
    if (collector_task_name(task.name) != wanted) continue;
    if (task.enabled) return task.id;
    if (found < 0) found = task.id;
  }
  return found;
}

namespace {

// task_file_name of the task pickId chooses in the list at path; the cleaned name alone where
// the list cannot be read or holds no such task.
template <typename PickId>
QString file_name_in_list(const QString& taskListPath, const QString& taskName, PickId pickId) {
  QDomDocument doc;
  QString problem;
  if (tasklist::loadTaskList(taskListPath, doc, &problem)) {
    const QList<TaskNameEntry> tasks = task_name_entries(doc);
    const QString name = task_file_name(tasks, pickId(tasks));
    if (!name.isEmpty()) return name;
  }
  return name_component(taskName);
}

}  // namespace

QString task_file_name_in_list(const QString& taskListPath, const QString& idText, const QString& taskName) {
  return file_name_in_list(taskListPath, taskName,
                           [&](const QList<TaskNameEntry>&) { return leading_decimal(idText); });
}

QString task_file_name_in_list(const QString& taskListPath, const QString& taskName) {
  return file_name_in_list(taskListPath, taskName, [&](const QList<TaskNameEntry>& tasks) {
    return task_id_by_name(tasks, taskName);
  });
}

}  // namespace lorvik::taskmanager
