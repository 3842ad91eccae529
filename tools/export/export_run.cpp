/*
 * Turns one set of export options into output, and gives run_export's exit code. The folder's
 * serverconfig.xml becomes store settings, the settings open a results store, and the store
 * answers either the task names or the queried items. All items are held in memory before output
 * starts, so a failed query leaves an existing output file untouched. Text formats pass through
 * write_text; xlsx is written by its own writer straight from the items. Errors and the closing
 * count go to err, which keeps them out of data sent to out.
 */
#include "export_run.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/encoding.h"
#include "setup/sysconfig_loader.h"
#include "store/export_csv.h"
#include "store/export_jsonl.h"
#include "store/export_xlsx.h"
#include "store/results_store.h"

namespace lorvik::exporter {
namespace {

// Fails only when the file cannot be opened; an empty file gives an empty text and true.
bool read_text(const std::filesystem::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

bool write_text(const std::string& path, const std::string& text, std::FILE* out, std::string& error) {
  if (path.empty() || path == "-") {
    // fwrite may only fill the stream's buffer, so the flush is part of the check: a full disk or
    // closed pipe can first show there.
    if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
      error = "cannot write to standard output";
      return false;
    }
    return true;
  }
  // Through a temporary file, so a failed export never leaves half a file under the name.
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing before the test brings out errors of the last buffered bytes; a failed open also
    // ends up here, since the stream stays in its failed state.
    file.close();
    if (!file) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      error = "cannot write " + path;
      return false;
    }
  }
  std::error_code failed;
  // The temporary name lies in the target's folder ("a.csv.part" beside "a.csv"), so the rename
  // stays on one file system and replaces an older export in one step.
  std::filesystem::rename(temporary, path, failed);
  if (failed) {
    error = "cannot write " + path + ": " + failed.message();
    return false;
  }
  return true;
}

}  // namespace

store::StoreSettings folder_store_settings(const std::string& folder) {
  collector::SysConfig config;
  std::string xml;
  // When the file cannot be read, config keeps its default values and the settings are built from
  // those.
  if (read_text(std::filesystem::path(folder) / "serverconfig.xml", xml))
    collector::ReadSystemConfigFromText(xml.c_str(), config);
  using platform::gbk_to_utf8;
  return store::store_settings(gbk_to_utf8(config.dbservertype), gbk_to_utf8(config.dbservername),
                               gbk_to_utf8(config.dbname), gbk_to_utf8(config.dbuser), config.dbpwd, folder);
}

int run_export(const ExportOptions& options, std::FILE* out, std::FILE* err) {
  const store::StoreSettings settings = folder_store_settings(options.folder);
  if (settings.kind == store::StoreKind::None) {
    std::fprintf(err, "lorvik-export: the results store is switched off (dbservertype none)\n");
    return 1;
  }
  std::string error;
  std::unique_ptr<store::ResultsStore> resultsStore = store::make_results_store(settings, error);
  if (!resultsStore) {
    std::fprintf(err, "lorvik-export: %s\n", error.c_str());
    return 1;
  }
  // Listing comes before any item query and goes to out, whatever format or output file the
  // options name.
  if (options.listTasks) {
    std::vector<std::string> names;
    if (!resultsStore->task_names(names)) {
      std::fprintf(err, "lorvik-export: %s\n", resultsStore->error().c_str());
      return 1;
    }
    for (const std::string& name : names) std::fprintf(out, "%s\n", name.c_str());
    return 0;
  }

  std::vector<store::StoredItem> items;
  if (!resultsStore->query_items(options.query, items)) {
    std::fprintf(err, "lorvik-export: %s\n", resultsStore->error().c_str());
    return 1;
  }
  bool written = false;
  switch (options.format) {
    case Format::Csv:
      written = write_text(options.output, store::csv_text(items), out, error);
      break;
    case Format::Jsonl:
      written = write_text(options.output, store::jsonl_text(items), out, error);
      break;
    case Format::Xlsx:
      written = store::write_xlsx(items, options.output, error);
      break;
  }
  if (!written) {
    std::fprintf(err, "lorvik-export: %s\n", error.c_str());
    return 1;
  }
  if (!options.output.empty() && options.output != "-")
    std::fprintf(err, "lorvik-export: %zu items written to %s\n", items.size(), options.output.c_str());
  return 0;
}

}  // namespace lorvik::exporter
