// lorvik-export's work: the store of a program folder's settings, queried and written in the
// chosen format. The task manager's export calls the same.
#pragma once

#include <cstdio>
#include <string>

#include "export_options.h"
#include "store/store_settings.h"

namespace lorvik::exporter {

// The store settings of the folder's serverconfig.xml (db keys only; a missing file means the
// default SQLite store of the folder).
store::StoreSettings folder_store_settings(const std::string& folder);

// Runs the export; messages go to err, data to out when no output file is given. Answers the
// exit code: 0 done, 1 the store or the output failed.
int run_export(const ExportOptions& options, std::FILE* out, std::FILE* err);

}  // namespace lorvik::exporter
