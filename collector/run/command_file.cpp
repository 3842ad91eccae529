#include "run/command_file.h"

#include <cstdio>

#include "platform/filesystem.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kLineLimit = 4999;
const char* const kCommandFile = "tasklist.txt";

}  // namespace

std::vector<CollectorCommand> ParseCommandLines(std::string_view text) {
  std::vector<CollectorCommand> commands;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    std::string_view line = text.substr(start, std::min(next - start, kLineLimit));
    start = next;

    if (line.size() <= 3 || line.substr(0, 2) == "//") continue;
    if (line.back() == '\n') line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // line edited on Windows

    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view name = line.substr(0, colon);
    std::string_view argument = line.substr(colon + 1);
    argument = argument.substr(0, argument.find('\t'));
    if (name.empty() || argument.empty()) continue;
    commands.push_back({std::string(name), std::string(argument)});
  }
  return commands;
}

CommandFileStatus ReadCommandFile(std::vector<CollectorCommand>& commands) {
  commands.clear();
  std::string text;
  CommandFileStatus status = CommandFileStatus::Read;
  if (platform::read_file(kCommandFile, text))
    commands = ParseCommandLines(text);
  else
    status = CommandFileStatus::NotReadable;

  // Emptied after every read, so a command acts once.
  std::FILE* f = platform::open_file(kCommandFile, "w");
  if (!f) return CommandFileStatus::NotWritable;
  std::fclose(f);
  return status;
}

}  // namespace lorvik::collector
