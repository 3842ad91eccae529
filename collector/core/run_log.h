// The run log of the collector: a GBK text file opened at start-up, every line flushed so a
// crash keeps what was written. Writing without an open log does nothing.
#pragma once

#include <string>

namespace lorvik::collector {

// Writes a printf-style line to the run log and flushes; nothing when no log is open.
void log_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes a GBK text to the run log as it is.
void log_text(const std::string& gbkText);

}  // namespace lorvik::collector
