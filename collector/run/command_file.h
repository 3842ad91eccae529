// The run-time command file tasklist.txt: an operator writes "name:argument" lines into it to
// steer a running collector ("@:exit", "add:<task id>", "del:<task id>").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorvik::collector {

struct CollectorCommand {
  std::string name;
  std::string argument;
};

// Commands of a command-file text: lines starting with "//" and lines of 3 bytes or less are
// ignored; a line needs a ":"; the name is the text before the first ":", the argument the
// text after it up to the next tab or the line end; empty names or arguments are ignored.
std::vector<CollectorCommand> ParseCommandLines(std::string_view text);

enum class CommandFileStatus { Read, NotReadable, NotWritable };

// Reads tasklist.txt of the working folder and empties it: the file is renamed away, read and
// removed, and an empty one created unless a new one was written meanwhile. NotReadable when
// there is none (or it is a folder), NotWritable when no empty one can be created.
// error, when given, receives the cause of NotReadable.
CommandFileStatus ReadCommandFile(std::vector<CollectorCommand>& commands, std::string* error = nullptr);

inline bool is_exit_command(const CollectorCommand& c) { return c.name == "@" && c.argument == "exit"; }

}  // namespace lorvik::collector
