// Loads the search tasks of the converted task list (0renwugb2312.xml) and the fixed-site list
// (sitelist.txt) of the working folder.
#pragma once

#include "run/search_task.h"

// 0, or -1 when a RECORD has no child or lacks one of the eight named elements (loading stops
// there; tasks loaded before stay). More records than slots are refused with a message.
int InitializeSearchTaskFromText(SearchTaskList& list);
// Reads sitelist.txt into g.SearchWebsitelist (entry 0 empty); 0 also when the file is missing.
int InitializeSearchWebsiteFromText();

// Hooks of other task stores; here they do nothing.
int InitializeSearchTask(SearchTaskList& list);
int InitializeSearchTaskFromNewTable(SearchTaskList& list);
int AddOneSearchTask(SearchTaskList& list, int taskId);               // slot of the added task, or -1
int DelOneSearchTask(SearchTaskList& list, int taskId, int deldata);  // slot of the removed task
