// End of a task pass: the pass's pages and items released, the task's next wait set from how
// much the pass brought.
#include <algorithm>
#include <climits>

#include "run/pass_reset.h"
#include "core/clock_texts.h"
#include "core/process_state.h"

namespace lorvik::collector {

namespace {

constexpr int kLongestWait = 1200;  // seconds

void release(SingleEngineResult& store) {
  const int engineIndex = store.engineIndex;
  const auto limits = store.fieldLengthLimits;
  store = SingleEngineResult{};
  store.engineIndex = engineIndex;
  store.fieldLengthLimits = limits;
  store.itemCapacity = processState.cursysconfig.maxruleresultcount;
}

}  // namespace

int FreeMallocSingleReult(OrigalQueryResult* task, std::vector<MemberEngine>& /*engines*/) {
  if (!task) return 1;
  for (SingleEngineResult& store : task->engineResults) release(store);

  long long interval = task->waitInterval;
  if (task->newRows == 0) {
    interval += processState.cursysconfig.taskthreshold;
  } else if (task->acceptedItems + static_cast<long long>(task->newRows) > 0) {
    const long long accepted = task->acceptedItems;
    interval = interval * accepted / (accepted + task->newRows);
  }
  task->waitInterval = static_cast<int>(std::clamp<long long>(interval, INT_MIN, INT_MAX));
  task->lastCheckTime = get_cur_time_second();
  task->remainingWait = std::min(task->waitInterval, kLongestWait);

  task->acceptedItems = 0;
  task->duplicateItems = 0;
  task->newRows = 0;
  task->engineSlotCount = processState.cursysconfig.memberEngineCount;
  return 0;
}

}  // namespace lorvik::collector
