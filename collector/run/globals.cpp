#include "run/globals.h"

#include <cstdarg>

CollectorState g;

void reset_globals() {
  if (g.logfp) std::fclose(g.logfp);
  g.~CollectorState();
  new (&g) CollectorState();
}

void log_printf(const char* format, ...) {
  if (!g.logfp) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(g.logfp, format, args);
  va_end(args);
  std::fflush(g.logfp);
}

void log_text(const std::string& gbkText) { log_printf("%s", gbkText.c_str()); }
