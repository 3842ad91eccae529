// Loads the search tasks of the converted task list (0renwugb2312.xml) of the working folder.
#pragma once

#include <functional>

#include "core/search_task.h"

namespace lorvik::collector {

// Called for every enabled task once the list is read (also when loading stops early), after its
// dictionaries are set up and its unique fileSafeName is assigned: the run layer hands in the
// report stage's preparation of the task's outputs.
using EnabledTaskHook = std::function<void(OrigalQueryResult& task)>;

// 0, or -1 when a RECORD has no child or lacks one of the eight named elements (loading stops
// there; tasks loaded before stay). More records than slots are refused with a message.
int InitializeSearchTaskFromText(SearchTaskList& list, const EnabledTaskHook& onEnabledTask);
// A word list as a task keeps it: "#" + words + "#" ("##" when empty), every blank then made a
// separator, at most 4999 bytes.
std::string framed_list(const std::string& words);
// Length in bytes of the longest entry of a "#"-separated list.
int longest_entry(const std::string& list);

// Hooks of other task stores; here they do nothing.
int InitializeSearchTask(SearchTaskList& list);
int InitializeSearchTaskFromNewTable(SearchTaskList& list);
int AddOneSearchTask(SearchTaskList& list, int taskId);               // slot of the added task, or -1
int DelOneSearchTask(SearchTaskList& list, int taskId, int deldata);  // slot of the removed task

}  // namespace lorvik::collector
