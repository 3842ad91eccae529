// Start-up of the collector: log file, configuration, engines, tasks, site list, site classifier,
// sentiment dictionary and output folders, each announced in the run log.
#pragma once

#include "run/run_state.h"

namespace lorvik::collector {

// False when the run ends before its first group; exitCode then holds the process exit code.
bool start_up(CollectorRun& run, int& exitCode);

}  // namespace lorvik::collector
