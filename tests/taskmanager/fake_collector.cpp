// A stand-in for the collector in the run panel's tests: does what the file fake-run.txt of its
// working folder says, one step a line, printing UTF-8 as the collector does on a UTF-8 locale.
//   print <text>   prints the text and a line end
//   write <text>   prints the text without a line end
//   lock           holds the collector's lock (collector.lock) from here to the end
//   wait-exit      waits until tasklist.txt holds "@:exit", copies it to commands-seen.txt,
//                  empties it and prints "程序结束!"
//   exit <code>    ends with that exit code
//   hang           waits for ever (until it is killed), reading no command
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

std::string file_text(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

int main() {
  std::ifstream script("fake-run.txt");
  std::string line;
  while (std::getline(script, line)) {
    const std::string step = line.substr(0, line.find(' '));
    const std::string rest = line.size() > step.size() ? line.substr(step.size() + 1) : std::string();
    if (step == "print") {
      std::printf("%s\n", rest.c_str());
    } else if (step == "write") {
      std::printf("%s", rest.c_str());
    } else if (step == "lock") {
      const int fd = ::open("collector.lock", O_RDWR | O_CREAT, 0644);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return 90;
    } else if (step == "wait-exit") {
      std::fflush(stdout);
      std::string commands;
      while ((commands = file_text("tasklist.txt")).find("@:exit") == std::string::npos)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      std::ofstream("commands-seen.txt", std::ios::binary) << commands;
      std::ofstream("tasklist.txt", std::ios::trunc);
      std::printf("\n程序结束!\n");
      return 0;
    } else if (step == "hang") {
      std::fflush(stdout);
      for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
    } else if (step == "exit") {
      std::fflush(stdout);
      return std::atoi(rest.c_str());
    }
    std::fflush(stdout);
  }
  return 0;
}
