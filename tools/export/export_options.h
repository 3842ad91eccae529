// The command line of lorvik-export: which items (task, days, first seen since), which format,
// where to write, and which program folder's settings and store to use.
#pragma once

#include <string>
#include <vector>

#include "store/store_records.h"

namespace lorvik::exporter {

enum class Format { Csv, Jsonl, Xlsx };

struct ExportOptions {
  bool help = false;
  bool version = false;
  bool listTasks = false;
  std::string folder;  // program folder: serverconfig.xml and result/results.sqlite
  std::string output;  // empty or "-": standard output (not for xlsx)
  Format format = Format::Csv;
  store::ItemQuery query;  // times canonical
};

// Parses the arguments (without the program name). false with a message for a usage error.
bool parse_export_options(const std::vector<std::string>& args, ExportOptions& options, std::string& error);

extern const char* const kExportUsage;
extern const char* const kExportVersion;

}  // namespace lorvik::exporter
