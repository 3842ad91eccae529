// The results store of a program folder, opened the way lorvik-export opens it: the db keys of
// the folder's serverconfig.xml, the default SQLite file result/results.sqlite without them.
#pragma once

#include <QString>

#include <memory>

#include "store/results_store.h"

namespace lorvik::taskmanager {

// The folder's store, not yet connected; nullptr with a message in problem when the store is
// switched off or its type is unknown. Messages never hold the password.
std::unique_ptr<store::ResultsStore> open_results_store(const QString& programDir, QString* problem);

// The name the store holds a task under: the task list's name as the collector reads it, in
// GBK (a character GBK lacks becomes "?").
QString store_task_name(const QString& taskListName);

// A store failure as the windows show it.
QString store_problem(const store::ResultsStore& resultsStore);

}  // namespace lorvik::taskmanager
