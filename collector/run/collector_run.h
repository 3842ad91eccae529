// The collector's run: start-up, the group loop over all tasks and engines, Finish (opening the
// reports) and shut-down. main() is collector_main(); tests drive it in a temporary folder.
#pragma once

#include <string>
#include <vector>

// Runs the collector in the working folder; the process exit code (-1 when no engine loaded).
int collector_main();

// The spreadsheet program's argument vector for opening the reports (program first), chosen by
// the setting: empty = first of localc, libreoffice --calc, soffice --calc, gnumeric on PATH;
// "none" = no program (empty vector); anything else = that program with its blank-separated
// arguments. Report names are appended as separate arguments.
std::vector<std::string> spreadsheet_command(const std::string& setting, const std::vector<std::string>& reports);
