#include "file_bytes.h"
#include "program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "local_http_server.h"
#include "platform/encoding.h"

namespace lorvik::test {

namespace fs = std::filesystem;

namespace {

const std::string kShippedDemoHost = "127.0.0.1:18765";

}  // namespace

std::string built_program_folder() {
  const char* fromEnv = std::getenv("LORVIK_APP_DIR");
  return fromEnv ? fromEnv : LORVIK_TEST_APP_DIR;
}

std::string gbk(const std::string& utf8Text) { return platform::utf8_to_gbk(utf8Text); }
std::string utf8(const std::string& gbkText) { return platform::gbk_to_utf8(gbkText); }

TempProgramFolder::TempProgramFolder(bool withShippedData, const std::string& parentFolder) {
  const fs::path parent = parentFolder.empty() ? fs::temp_directory_path() : fs::path(parentFolder);
  std::string pattern = (parent / "lorvik-test-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
  folder = pattern;
  fs::create_directories(folder + "/log");
  if (withShippedData) {
    for (const char* name : {"engine.xml", "engineruleaes.xml", "catetorydicaes.txt", "serverconfig.xml",
                             "sitelist.txt", "websiteclassify.txt"}) {
      fs::path source = fs::path(built_program_folder()) / name;
      if (!fs::exists(source)) continue;
      fs::copy_file(source, fs::path(folder) / name, fs::copy_options::overwrite_existing);
      // The shipped demo engine record points at the demo engine's usual port; a test never
      // relies on that port being free, so the copy points at a port where nothing listens.
      if (std::string(name) == "engine.xml") {
        std::string records = read(name);
        const std::string freeHost = "127.0.0.1:" + std::to_string(unused_port());
        for (std::size_t at = records.find(kShippedDemoHost); at != std::string::npos;
             at = records.find(kShippedDemoHost, at + freeHost.size()))
          records.replace(at, kShippedDemoHost.size(), freeHost);
        write(name, records);
      }
    }
  }
}

TempProgramFolder::~TempProgramFolder() {
  leave();
  std::error_code ec;
  fs::remove_all(folder, ec);
}

void TempProgramFolder::write(const std::string& name, const std::string& bytes) const {
  fs::path target = fs::path(folder) / name;
  fs::create_directories(target.parent_path());
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << bytes;
}

void TempProgramFolder::write_gbk(const std::string& name, const std::string& utf8Text) const {
  write(name, gbk(utf8Text));
}

std::string TempProgramFolder::read(const std::string& name) const {
  return read_bytes((fs::path(folder) / name).string());
}

bool TempProgramFolder::exists(const std::string& name) const { return fs::exists(fs::path(folder) / name); }

void TempProgramFolder::enter() {
  if (previousFolder.empty()) previousFolder = fs::current_path().string();
  fs::current_path(folder);
}

void TempProgramFolder::leave() {
  if (previousFolder.empty()) return;
  std::error_code ec;
  fs::current_path(previousFolder, ec);
  previousFolder.clear();
}

}  // namespace lorvik::test
