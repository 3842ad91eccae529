// lorvik-export: the results store's items as CSV, JSON Lines or .xlsx.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "export_options.h"
#include "export_run.h"

namespace {

// The folder this program lies in: its settings and store are the default.
std::string program_folder(const char* argv0) {
  std::error_code failed;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed) self = std::filesystem::absolute(argv0, failed);
  return self.parent_path().string();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  lorvik::exporter::ExportOptions options;
  std::string error;
  if (!lorvik::exporter::parse_export_options(args, options, error)) {
    std::fprintf(stderr, "lorvik-export: %s\n%s", error.c_str(), lorvik::exporter::kExportUsage);
    return 2;
  }
  if (options.help) {
    std::fputs(lorvik::exporter::kExportUsage, stdout);
    return 0;
  }
  if (options.version) {
    std::printf("%s\n", lorvik::exporter::kExportVersion);
    return 0;
  }
  if (options.folder.empty()) options.folder = program_folder(argv[0]);
  return lorvik::exporter::run_export(options, stdout, stderr);
}
