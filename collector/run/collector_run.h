// The collector's run: start-up, the group loop over all tasks and engines, Finish (opening the
// reports) and shut-down. main() is collector_main(); tests drive it in a temporary folder.
#pragma once

namespace lorvik::collector {

// Runs the collector in the working folder; the process exit code (-1 when no engine loaded,
// kExitNothingFetched of run/fetch_summary.h when requests were sent and none succeeded).
int collector_main();

}  // namespace lorvik::collector
