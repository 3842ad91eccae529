// The end of a task pass: stores released, the next wait set.
#include <gtest/gtest.h>

#include "core/process_state.h"
#include "run/pass_reset.h"
#include "stage_fixtures.h"

namespace lorvik::collector {

namespace {

TEST(PassReset, ReleasesTheStoresAndSetsTheNextWait) {
  FixedClock clock;
  processState.cursysconfig.maxruleresultcount = 300;
  processState.cursysconfig.taskthreshold = 60;
  processState.cursysconfig.memberEngineCount = 1;
  std::vector<MemberEngine> engines{demo_engine()};
  struct {
    int interval, accepted, newRows, nextInterval, remaining;
  } table[] = {{600, 10, 0, 660, 660}, {600, 30, 10, 450, 450}, {3000, 1, 0, 3060, 1200}, {600, 0, 5, 0, 0}};
  for (const auto& row : table) {
    OrigalQueryResult task = make_task("q");
    task.waitInterval = row.interval;
    task.acceptedItems = row.accepted;
    task.newRows = row.newRows;
    task.engineResults[0].pages = {"p"};
    task.engineResults[0].pageCount = 1;
    task.engineResults[0].itemCount = 3;
    EXPECT_EQ(FreeMallocSingleReult(&task, engines), 0);
    EXPECT_EQ(task.waitInterval, row.nextInterval);
    EXPECT_EQ(task.remainingWait, row.remaining);
    EXPECT_EQ(task.lastCheckTime, kFixedNow);
    EXPECT_EQ(task.acceptedItems, 0);
    EXPECT_EQ(task.newRows, 0);
    EXPECT_TRUE(task.engineResults[0].pages.empty());
    EXPECT_EQ(task.engineResults[0].itemCount, 0);
    EXPECT_EQ(task.engineResults[1].itemCapacity, 300);
  }
  EXPECT_EQ(FreeMallocSingleReult(nullptr, engines), 1);
}

}  // namespace

}  // namespace lorvik::collector
