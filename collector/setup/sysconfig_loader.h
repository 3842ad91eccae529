// Reading the run parameters from serverconfig.xml of the working folder.
#pragma once

#include "core/sysconfig.h"

namespace lorvik::collector {

// Fills processState.cursysconfig from "serverconfig.xml" of the working folder; returns 0.
int InitializeSystemConfig();
// Reads the configuration from a parsed text (the work of InitializeSystemConfig without the file).
void ReadSystemConfigFromText(const char* xmlText, SysConfig& config);

}  // namespace lorvik::collector
