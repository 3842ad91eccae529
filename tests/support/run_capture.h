// Runs a program (no shell) in a working folder with standard input closed and captures what
// it prints; for end-to-end tests of the real programs.
#pragma once

#include <string>
#include <vector>

namespace lorvik::test {

struct CapturedRun {
  int exitCode = -1;  // -1 when it did not exit normally
  bool timedOut = false;
  std::string output;  // standard output and standard error, as printed (UTF-8 console)
};

CapturedRun run_and_capture(const std::vector<std::string>& argv, const std::string& workingFolder,
                            int timeoutSeconds = 60, const std::vector<std::string>& extraEnvironment = {});

}  // namespace lorvik::test
