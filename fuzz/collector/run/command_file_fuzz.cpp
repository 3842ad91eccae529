// Feeds arbitrary command-file texts to the command reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "run/command_file.h"

using namespace lorvik::collector;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const CollectorCommand& command : ParseCommandLines(text)) {
    // Every command has a name and an argument, neither holding a line end or the tab.
    if (command.name.empty() || command.argument.empty()) __builtin_trap();
    if (command.argument.find('\t') != std::string::npos || command.argument.find('\n') != std::string::npos)
      __builtin_trap();
    (void)is_exit_command(command);
  }
  return 0;
}
