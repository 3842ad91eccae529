// The console collector: runs in its program folder until a group brings nothing new.
//
// The program folder is the current folder when that is one (it holds serverconfig.xml or
// engine.xml), as in the build tree's app/ folder. Otherwise, installed, the collector works in
// the user's own folder ($XDG_DATA_HOME/lorvik, or --folder DIR), made from the shipped data
// on first start.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "program_options.h"
#include "run/collector_run.h"
#include "user_folder.h"

namespace {

namespace fs = std::filesystem;
namespace userfolder = lorvik::userfolder;

constexpr const char* kProgram = "lorvikmetaspider_excel";

// Picks the program folder and makes it the working folder; an exit code when that fails.
std::optional<int> enter_program_folder(const std::string& folderOption) {
  std::error_code error;
  const fs::path current = fs::current_path(error);
  fs::path folder;
  if (!folderOption.empty()) {
    folder = fs::absolute(folderOption, error);
  } else if (!error && userfolder::is_program_folder(current)) {
    return std::nullopt;
  } else {
    folder = userfolder::default_folder();
  }

  const fs::path shipped = userfolder::shipped_data_dir();
  if (!shipped.empty() && !folder.empty()) {
    const userfolder::Preparation prepared = userfolder::prepare(folder, shipped);
    if (!prepared.ok) {
      std::fprintf(stderr, "%s: cannot set up the program folder %s: %s\n", kProgram, folder.c_str(),
                   prepared.message.c_str());
      return 1;
    }
    if (prepared.created) std::printf("%s: new program folder %s\n", kProgram, folder.c_str());
    for (const std::string& name : prepared.kept)
      std::printf("%s: kept your edited %s; the newly installed version is %s\n", kProgram,
                  (folder / name).c_str(), (shipped / name).c_str());
  } else if (!userfolder::is_program_folder(folder)) {
    if (!folderOption.empty()) {
      std::fprintf(stderr, "%s: %s is not a program folder (it has no serverconfig.xml or engine.xml)\n",
                   kProgram, folder.c_str());
      return 1;
    }
    // No installed data to make one from: the current folder, whose missing files the
    // start-up then reports one by one.
    return std::nullopt;
  }
  if (::chdir(folder.c_str()) != 0) {
    std::fprintf(stderr, "%s: cannot enter the program folder %s: %s\n", kProgram, folder.c_str(),
                 std::strerror(errno));
    return 1;
  }
  return std::nullopt;
}

// The run writes its log, reports, command file and restart flag into the program folder.
std::optional<int> check_writable() {
  std::error_code error;
  const fs::path folder = fs::current_path(error);
  const std::string problem = userfolder::unwritable_part(folder);
  if (problem.empty()) return std::nullopt;
  std::fprintf(stderr,
               "%s: cannot write the program folder %s\n"
               "  (%s)\n"
               "The collector writes its run log, reports and command file there. Start it in a folder of\n"
               "your own: from a folder that is no program folder (it then uses %s), with --folder DIR,\n"
               "or make this folder writable for you.\n",
               kProgram, folder.c_str(), problem.c_str(), userfolder::default_folder().c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  lorvik::ProgramOptions options(kProgram,
                                 "Collects the results of every enabled search task from the member engines "
                                 "and writes the reports.");
  options.value("--folder", "DIR", "program folder to work in (made from the installed data if needed)",
                folder);
  options.epilogue(
      "Without --folder the collector works in the current folder when it holds serverconfig.xml or\n"
      "engine.xml, else in $XDG_DATA_HOME/lorvik (default ~/.local/share/lorvik), which is made from\n"
      "the installed data on first start. It runs until a pass over the tasks brings nothing new;\n"
      "the line \"@:exit\" in tasklist.txt of the program folder stops it.");
  if (auto exitCode = options.parse(argc, argv)) return *exitCode;
  if (auto exitCode = enter_program_folder(folder)) return *exitCode;
  if (auto exitCode = check_writable()) return *exitCode;
  return lorvik::collector::collector_main();
}
