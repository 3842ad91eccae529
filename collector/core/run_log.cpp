#include "core/run_log.h"

#include <cstdarg>

#include "core/process_state.h"

namespace lorvik::collector {

void log_printf(const char* format, ...) {
  if (!processState.logfp) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(processState.logfp, format, args);
  va_end(args);
  std::fflush(processState.logfp);
}

void log_text(const std::string& gbkText) { log_printf("%s", gbkText.c_str()); }

}  // namespace lorvik::collector
