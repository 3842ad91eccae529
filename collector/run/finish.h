// The end of a run: Finish opens the reports in the spreadsheet program; shut-down releases
// everything, writes the closing log lines and, when asked, the restart flag.
#pragma once

#include <string>
#include <vector>

#include "run/run_state.h"

namespace lorvik::collector {

void finish(CollectorRun& run);
// Returns the process exit code (0).
int shut_down(CollectorRun& run, bool restart);

// The spreadsheet program's argument vector for opening the reports (program first), chosen by
// the setting: empty = first of localc, libreoffice --calc, soffice --calc, gnumeric on PATH;
// "none" = no program (empty vector); anything else = that program with its blank-separated
// arguments. Report names are appended as separate arguments.
std::vector<std::string> spreadsheet_command(const std::string& setting,
                                             const std::vector<std::string>& reports);

}  // namespace lorvik::collector
