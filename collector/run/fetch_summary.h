// How the requests of a run went, told to the user: one line per engine at the end of each
// group, and a clear end when no request of the whole run succeeded (instead of announcing
// reports that hold nothing).
#pragma once

#include <string>
#include <vector>

#include "core/fetch_tally.h"
#include "core/member_engine.h"

namespace lorvik::collector {

// Exit code of a run in which requests were sent and none succeeded.
constexpr int kExitNothingFetched = 5;

// Prints and logs one line per engine that sent requests in this group (its successful and
// failed requests and the main cause of the failures), then clears the group's counts.
void print_group_fetch_summary(const std::vector<MemberEngine>& engines);

// True when the run sent requests and not one succeeded.
bool run_fetched_nothing();

// Prints and logs the end of a run without a successful request, naming the likely cause and
// what to check.
void report_nothing_fetched();

// Short name (GBK) of a cause, and what to check for it (GBK).
const std::string& failure_name(FetchFailure cause);
const std::string& failure_advice(FetchFailure cause);

}  // namespace lorvik::collector
