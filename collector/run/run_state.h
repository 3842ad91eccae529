// What the collector keeps for the whole run: the task list, the engine table and the sentiment
// dictionaries, with the counters of the main loop.
#pragma once

#include <array>
#include <vector>

#include "judge/judging.h"
#include "core/member_engine.h"
#include "core/hash_dictionary.h"
#include "core/search_task.h"

namespace lorvik::collector {

constexpr int kPageRestartLimit = 100000;  // past this many fetched pages the run stops for a restart

// The lock file of the program folder; the task manager and the service unit look for this name.
constexpr const char* kFolderLockFile = "collector.lock";
// Exit codes besides 0: some report could not be written; another collector holds the folder
// (2 is a wrong option, 3 the results store's rows that never reached it, 5 a run that fetched
// nothing).
constexpr int kExitReportsUnwritten = 6;
constexpr int kExitFolderLocked = 4;

struct CollectorRun {
  SearchTaskList taskList;
  std::vector<MemberEngine> engines;
  int engineCount = 0;
  HashDictionary categoryDic;
  std::array<HashDictionary, 3> prefixDics;
  AttributeOfDic attributes;
  // The duplicate check of one engine run; emptied after each, its slot table kept for the next.
  HashDictionary passLinks;
  int groupNumber = 1;
  int taskRunsStarted = 0;
  int addResult = -1;  // slot answered by an "add" command, -1 = none
  int delResult = -1;  // slot answered by a "del" command, -1 = none
};

// A slot the loop runs: in use, enabled, below its record limit.
bool task_runnable(const CollectorRun& run, int slot);

}  // namespace lorvik::collector
