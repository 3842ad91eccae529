// One whole collector run in a forked child against a demo engine, with the child's CPU time and
// peak memory: what the whole-run benchmarks measure. The demo engine starts only after the fork,
// so the child is a single-threaded copy of the calling process.
#pragma once

#include <sys/resource.h>

#include <string>
#include <vector>

#include "demo_engine.h"
#include "e2e_program_folder.h"
#include "program_folder.h"

namespace lorvik::collector::e2e {

// count tasks "任务<i>" (ids from 2) over ten everyday words, " 城市" added from the eleventh on.
std::vector<TaskRecord> word_tasks(int count);

struct DemoChildRun {
  std::string error;  // why the run failed; empty when the collector exited 0
  rusage usage{};     // the collector's
  demo::DemoEngineStats stats;

  double user_ms() const { return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3; }
  double system_ms() const { return usage.ru_stime.tv_sec * 1e3 + usage.ru_stime.tv_usec / 1e3; }
  double cpu_ms() const { return user_ms() + system_ms(); }
};

// Runs the collector in folder (output to /dev/null, the clock fixed at now) until it ends by
// itself, while a demo engine with options answers on options.port.
DemoChildRun run_collector_child(test::TempProgramFolder& folder, const demo::DemoEngineOptions& options);

}  // namespace lorvik::collector::e2e
