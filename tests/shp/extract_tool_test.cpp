// shp-extract: the command-line front prints title, time and body in UTF-8.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run_capture.h"
#include "test_encoding.h"

namespace lorvik::shp {
namespace {

namespace fs = std::filesystem;

class ExtractTool : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("shp-extract-test-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path write_page(const std::string& name, const std::string& gbkBytes) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << gbkBytes;
    return path;
  }

  // Runs the tool on the given files (started with an argument vector, no shell).
  std::string run(const std::vector<std::string>& files) const {
    std::vector<std::string> argv = {std::string(LORVIK_APP_DIR) + "/shp-extract"};
    argv.insert(argv.end(), files.begin(), files.end());
    const test::CapturedRun run = test::run_and_capture(argv, folder_.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return run.output;
  }

  fs::path folder_;
};

TEST_F(ExtractTool, PrintsTitleTimeAndBodyInUtf8) {
  const fs::path page = write_page(
      "a.html", to_gbk("<html><head><title>测试标题</title></head><body><p>发布时间：2010-12-25 10:30:15</p>"
                       "<p>这是正文，第一段。</p></body></html>"));
  const std::string output = run({page.string()});
  EXPECT_EQ(output.rfind("TITLE: 测试标题\nTIME: 2010-12-25 10:30:15\nBODY:\n", 0), 0u) << output;
  EXPECT_NE(output.find("这是正文，第一段。"), std::string::npos) << output;
}

TEST_F(ExtractTool, SeveralFilesInOneRun) {
  const fs::path first = write_page("1.html", "<html><body><p>first page text</p></body></html>");
  const fs::path second = write_page("2.html", "<html><body><p>second page text</p></body></html>");
  const std::string output = run({first.string(), second.string()});
  EXPECT_NE(output.find("FILE: " + first.string() + "\nTITLE: \nTIME: 0\nBODY:\nfirst page text\n"),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("FILE: " + second.string() + "\nTITLE: \nTIME: 0\nBODY:\nsecond page text\n"),
            std::string::npos)
      << output;
}

}  // namespace
}  // namespace lorvik::shp
