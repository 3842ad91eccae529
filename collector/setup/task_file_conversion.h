// The task list as the task manager writes it (UTF-8) turned into the GBK file the task loader
// reads. Without its task list the collector cannot run, so a failure ends the process.
#pragma once

#include <string>

namespace lorvik::collector {

// Converts the text file in_name into the GBK file out_name, replacing its first line by a GBK
// XML declaration. The text is UTF-8 unless that first line declares another encoding (a list
// saved by hand in GBK keeps its bytes). A file that cannot be opened prints its message, waits for a key
// and ends the process with exit code 1.
void fileutf8togb2312(const std::string& in_name, const std::string& out_name);

}  // namespace lorvik::collector
