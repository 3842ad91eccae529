// shp-extract: prints the title, publish time and main text of HTML files (GBK pages).
//
//   shp-extract [--repeat N] page.html [more.html ...]   (--help, --version)
//
// Output is in the terminal's encoding (UTF-8 unless the locale is GBK). With several files
// each block starts with "FILE: <name>". With --repeat N every file is extracted N times and
// the median time of one extraction (create, main text, title, time, destroy) goes to
// standard error as "TIMING <name> <microseconds>", for benchmarks.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "LorvikSHP.h"
#include "platform/console.h"
#include "program_options.h"

namespace lorvik::shp_extract {
namespace {

struct Extraction {
  std::string title;
  std::string body;
  int32_t seconds = 0;
};

bool read_page_file(const std::string& path, std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

std::string take_text(char* text) {
  std::string copy = text != nullptr ? text : "";
  Lorvik_SHP_Free(nullptr, &text);
  return copy;
}

Extraction extract(const std::string& page) {
  Extraction result;
  void* handle = Lorvik_SHP_Create(page.data(), static_cast<int32_t>(page.size()), nullptr);
  if (handle == nullptr) return result;
  char* text = nullptr;
  if (Lorvik_SHP_GetMainText(handle, &text)) result.body = take_text(text);
  text = nullptr;
  if (Lorvik_SHP_GetTitle(handle, nullptr, &text)) result.title = take_text(text);
  Lorvik_SHP_GetPublishTime(handle, &result.seconds);
  Lorvik_SHP_Destroy(handle);
  return result;
}

std::string time_text(int32_t seconds) {
  if (seconds == 0) return "0";
  const std::time_t value = seconds;
  std::tm local{};
  localtime_r(&value, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

double median_microseconds(const std::string& page, int repeat) {
  std::vector<double> times;
  times.reserve(static_cast<size_t>(repeat));
  for (int i = 0; i < repeat; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const Extraction result = extract(page);
    const auto end = std::chrono::steady_clock::now();
    if (result.body.size() == static_cast<size_t>(-1)) std::cerr << "";  // keeps the work observable
    times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace
}  // namespace lorvik::shp_extract

using namespace lorvik::shp_extract;

int main(int argc, char** argv) {
  long long repeat = 0;
  std::vector<std::string> files;
  lorvik::ProgramOptions options("shp-extract",
                                 "Prints the title, publish time and main text of HTML pages (GBK) through "
                                 "libLorvikSHP.");
  options.number("--repeat", "N",
                 "extract every file N times and print the median time of one extraction to standard error",
                 1, 1000000, repeat);
  options.operands("PAGE.html...", 1, static_cast<std::size_t>(-1), files);
  options.epilogue("With several files each block starts with \"FILE: <name>\".");
  if (auto exitCode = options.parse(argc, argv)) return *exitCode;

  int status = 0;
  for (const std::string& file : files) {
    std::string page;
    if (!read_page_file(file, page)) {
      std::cerr << "shp-extract: cannot read " << file << "\n";
      status = 1;
      continue;
    }
    const Extraction result = extract(page);
    if (files.size() > 1) std::cout << "FILE: " << file << "\n";
    std::cout << "TITLE: " << lorvik::platform::to_terminal(result.title) << "\n"
              << "TIME: " << time_text(result.seconds) << "\n"
              << "BODY:\n"
              << lorvik::platform::to_terminal(result.body) << "\n";
    if (repeat > 0)
      std::cerr << "TIMING " << file << " " << median_microseconds(page, static_cast<int>(repeat)) << "\n";
  }
  return status;
}
