// Processes: look-up by executable name, starting a program with an argument vector (never
// through a shell), and opening a file with the desktop.
#pragma once

#include <string>
#include <vector>

namespace lorvik::platform {

// True when a running process has exactly this executable name (basename, case-sensitive).
bool process_running(const std::string& executableName);
// True when a process of this user runs the program file at programPath (the same file, found
// through /proc/<pid>/exe): a program of the same name from another folder or user does not count.
bool program_running(const std::string& programPath);
// Starts program with its arguments (argv[0] is the program); does not wait. The program is
// looked up on PATH when it holds no "/". Returns the process id, or -1 when it cannot start.
int start_program(const std::string& program, const std::vector<std::string>& arguments,
                  const std::string& workingFolder = std::string());
// Starts and waits; returns the exit code, or -1 when it cannot start.
int run_program(const std::string& program, const std::vector<std::string>& arguments);
// First of the names found as an executable on PATH, or "".
std::string find_on_path(const std::string& name);
// Opens a file or folder with the desktop's default program (xdg-open).
bool open_with_desktop(const std::string& path);

}  // namespace lorvik::platform
