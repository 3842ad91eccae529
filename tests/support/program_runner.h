// Runs a program (no shell) with a chosen environment, working folder and, for root, as the
// unprivileged user nobody; captures standard output and standard error apart. For the tests of
// the installed programs.
#pragma once

#include <string>
#include <vector>

namespace lorvik::test {

struct ProgramRun {
  int exitCode = -1;  // -1 when the program did not exit normally or could not start
  bool timedOut = false;
  std::string out;
  std::string err;
};

struct RunSettings {
  std::string workingFolder = ".";
  std::vector<std::string> environment;  // the whole environment of the program
  bool asNobody = false;                 // only for root: run as nobody:nogroup without other groups
  int timeoutSeconds = 60;
};

ProgramRun run_program(const std::vector<std::string>& argv, const RunSettings& settings);

// True when the tests can switch to nobody (they run as root and the user exists).
bool can_run_as_nobody();
// User and group id of nobody:nogroup (valid only when can_run_as_nobody()).
unsigned nobody_uid();
unsigned nobody_gid();

// A plain environment: PATH of the system, HOME as given, UTF-8 locale, no display.
std::vector<std::string> plain_environment(const std::string& home);

}  // namespace lorvik::test
