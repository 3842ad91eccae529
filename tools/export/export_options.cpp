#include "export_options.h"

#include "lorvik_version.h"

#include "store/store_time.h"

namespace lorvik::exporter {

const char* const kExportUsage =
    "usage: lorvik-export [--task NAME] [--from DAY] [--to DAY] [--since TIME]\n"
    "                     [--format csv|jsonl|xlsx] [--output FILE] [--folder DIR]\n"
    "       lorvik-export --list-tasks [--folder DIR]\n"
    "Writes the collected items of the results store (the one serverconfig.xml names).\n"
    "  --task NAME      only this task (default: every task)\n"
    "  --from DAY       items seen on or after DAY (YYYY-MM-DD)\n"
    "  --to DAY         items seen on or before DAY (YYYY-MM-DD)\n"
    "  --since TIME     only items first seen at or after TIME (YYYY-MM-DD or\n"
    "                   \"YYYY-MM-DD HH:MM:SS\")\n"
    "  --format F       csv (UTF-8 with BOM), jsonl (one JSON object per line) or\n"
    "                   xlsx; default: from the output file's extension, else csv\n"
    "  --output FILE    where to write (default: standard output; xlsx needs a file)\n"
    "  --folder DIR     program folder with serverconfig.xml and result/ (default:\n"
    "                   the folder of this program)\n"
    "  --list-tasks     print the task names of the store, one per line\n"
    "  --help, --version\n"
    "Exit codes: 0 done, 1 the store or the output failed, 2 usage error.\n";

const char* const kExportVersion = "lorvik-export " LORVIK_VERSION;

namespace {

bool format_of(const std::string& name, Format& format) {
  if (name == "csv") {
    format = Format::Csv;
  } else if (name == "jsonl") {
    format = Format::Jsonl;
  } else if (name == "xlsx") {
    format = Format::Xlsx;
  } else {
    return false;
  }
  return true;
}

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A whole day, "YYYY-MM-DD", at its first or last second.
bool day_bound(const std::string& text, bool end, std::string& out) {
  if (text.size() > 10 || store::canonical_time(text).empty()) return false;
  out = store::canonical_time(text).substr(0, 10) + (end ? " 23:59:59" : " 00:00:00");
  return true;
}

}  // namespace

bool parse_export_options(const std::vector<std::string>& args, ExportOptions& options, std::string& error) {
  bool formatGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      options.help = true;
      return true;
    }
    if (name == "--version") {
      options.version = true;
      return true;
    }
    if (name == "--list-tasks") {
      options.listTasks = true;
      continue;
    }
    const bool takesValue = name == "--task" || name == "--from" || name == "--to" || name == "--since" ||
                            name == "--format" || name == "--output" || name == "-o" || name == "--folder";
    if (!takesValue) {
      error = "unknown option " + name;
      return false;
    }
    if (i + 1 >= args.size()) {
      error = name + " needs a value";
      return false;
    }
    const std::string& value = args[++i];
    if (name == "--task") {
      if (value.empty()) {
        error = "--task needs a task name";
        return false;
      }
      options.query.taskName = value;
    } else if (name == "--from" || name == "--to") {
      std::string& bound = name == "--from" ? options.query.seenFrom : options.query.seenTo;
      if (!day_bound(value, name == "--to", bound)) {
        error = name + " needs a day YYYY-MM-DD, not \"" + value + "\"";
        return false;
      }
    } else if (name == "--since") {
      options.query.firstSeenSince = store::canonical_time(value);
      if (options.query.firstSeenSince.empty()) {
        error = "--since needs a time \"YYYY-MM-DD[ HH:MM:SS]\", not \"" + value + "\"";
        return false;
      }
    } else if (name == "--format") {
      if (!format_of(value, options.format)) {
        error = "--format is csv, jsonl or xlsx, not \"" + value + "\"";
        return false;
      }
      formatGiven = true;
    } else if (name == "--output" || name == "-o") {
      options.output = value;
    } else if (name == "--folder") {
      options.folder = value;
    }
  }
  if (!formatGiven) {
    if (ends_with(options.output, ".xlsx"))
      options.format = Format::Xlsx;
    else if (ends_with(options.output, ".jsonl"))
      options.format = Format::Jsonl;
  }
  if (options.format == Format::Xlsx && !options.listTasks &&
      (options.output.empty() || options.output == "-")) {
    error = "xlsx needs an output file (--output FILE.xlsx)";
    return false;
  }
  if (!options.query.seenFrom.empty() && !options.query.seenTo.empty() &&
      options.query.seenFrom > options.query.seenTo) {
    error = "--from is after --to";
    return false;
  }
  return true;
}

}  // namespace lorvik::exporter
