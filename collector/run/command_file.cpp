#include "run/command_file.h"

#include <cerrno>

#include "platform/filesystem.h"

namespace lorvik::collector {

namespace {

constexpr std::size_t kLineLimit = 4999;
const char* const kCommandFile = "tasklist.txt";
const char* const kReadingFile = "tasklist.txt.reading";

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

CommandFileStatus ReadCommandFile(std::vector<CollectorCommand>& commands, std::string* error) {
  commands.clear();
  if (platform::is_directory(kCommandFile)) {
    if (error) *error = platform::error_text(EISDIR);
    return CommandFileStatus::NotReadable;
  }
  // The file is renamed away before it is read: a command written meanwhile lands in a new
  // tasklist.txt and is read the next time instead of being emptied unread.
  CommandFileStatus status = CommandFileStatus::Read;
  std::string text;
  // A collector that ended between the rename and the removal left its commands unread.
  if (platform::read_file(kReadingFile, text)) {
    commands = ParseCommandLines(text);
    platform::remove_file(kReadingFile);
  }
  // An empty command file holds no command and is already as a read leaves it; taking it away
  // and creating it again would cost a new file at every read.
  if (platform::is_empty_readable_file(kCommandFile)) return status;
  if (platform::rename_file(kCommandFile, kReadingFile)) {
    if (platform::read_file(kReadingFile, text)) {
      std::vector<CollectorCommand> fresh = ParseCommandLines(text);
      commands.insert(commands.end(), fresh.begin(), fresh.end());
    } else {
      status = CommandFileStatus::NotReadable;
    }
    platform::remove_file(kReadingFile);
  } else {
    status = CommandFileStatus::NotReadable;
    if (error) *error = platform::error_text(errno);
  }
  // An empty command file stays for the operator to write into; one written meanwhile is kept.
  if (!platform::create_if_absent(kCommandFile)) return CommandFileStatus::NotWritable;
  return status;
}

}  // namespace lorvik::collector
