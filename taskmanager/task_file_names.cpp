#include "task_file_names.h"

#include <QSet>

#include <algorithm>
#include <climits>
#include <map>

#include "gbk_text.h"
#include "report_names.h"
#include "task_document.h"
#include "task_list_file.h"

namespace lorvik::taskmanager {

namespace {

// Leading blanks, a sign and the digits that follow, as the collector reads numbers; anything
// else ends the number, no digits give 0, values saturate.
int leading_decimal(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  long long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
    value = std::min(value * 10 + (text[i].unicode() - u'0'), static_cast<long long>(INT_MAX) + 1);
  if (negative) value = -value;
  return static_cast<int>(
      std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// The cleaned name as the collector uses it: "_" for a name that cleans to nothing or to dots.
QString name_component(const QString& taskName) {
  const QString name = file_safe_task_name(taskName);
  const bool onlyDots = std::all_of(name.begin(), name.end(), [](QChar c) { return c == u'.'; });
  return onlyDots ? QStringLiteral("_") : name;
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

  // The collector groups by the cleaned name in its GBK bytes and walks the groups in that byte
  // order, so a "_<id>" it hands out can take a name a later group would have wanted.
  std::map<QByteArray, QList<const TaskNameEntry*>> byName;
  for (const TaskNameEntry& task : tasks)
    if (task.enabled || &task == &*wanted) byName[to_gbk(name_component(task.name))] << &task;

  QSet<QByteArray> used;
  for (const auto& [name, group] : byName) used.insert(name);
  for (auto& [name, group] : byName) {
    QList<const TaskNameEntry*> sorted = group;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TaskNameEntry* a, const TaskNameEntry* b) { return a->id < b->id; });
    if (sorted.front() == &*wanted) return from_gbk(name);
    for (qsizetype i = 1; i < sorted.size(); ++i) {
      QByteArray unique = name;
      do {
        unique += "_" + QByteArray::number(sorted[i]->id);
      } while (used.contains(unique));
      used.insert(unique);
      if (sorted[i] == &*wanted) return from_gbk(unique);
    }
  }
  return {};
}

int task_id_by_name(const QList<TaskNameEntry>& tasks, const QString& name) {
  int found = -1;
  for (const TaskNameEntry& task : tasks) {
    if (task.name != name) continue;
    if (task.enabled) return task.id;
    if (found < 0) found = task.id;
  }
  return found;
}

QString task_file_name_in_list(const QString& taskListPath, const QString& idText, const QString& taskName) {
  QDomDocument doc;
  QString problem;
  if (tasklist::loadTaskList(taskListPath, doc, &problem)) {
    const QString name = task_file_name(task_name_entries(doc), leading_decimal(idText));
    if (!name.isEmpty()) return name;
  }
  return name_component(taskName);
}

QString task_file_name_in_list(const QString& taskListPath, const QString& taskName) {
  QDomDocument doc;
  QString problem;
  if (tasklist::loadTaskList(taskListPath, doc, &problem)) {
    const QList<TaskNameEntry> tasks = task_name_entries(doc);
    const QString name = task_file_name(tasks, task_id_by_name(tasks, taskName));
    if (!name.isEmpty()) return name;
  }
  return name_component(taskName);
}

}  // namespace lorvik::taskmanager
