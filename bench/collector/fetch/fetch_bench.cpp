// Wall time of the batch fetch against a local server that answers after 300 ms, for 1, 5, 10
// and 15 URLs (one latency is the floor), and the speed of UTF-8 → GBK over a 200 KB page:
// recorded UTF-8 pages when the shared fixtures are present, a generated page otherwise.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "file_bytes.h"
#include "fixtures_dir.h"
#include "fetch/curl_fetch.h"
#include "fetch/text_encodings.h"
#include "local_servers.h"
#include "platform/encoding.h"
#include "core/process_state.h"

using namespace lorvik::collector;
using namespace lorvik::test;

namespace {

constexpr int kLatencyMs = 300;
constexpr std::size_t kPageBytes = 200 * 1024;

void BM_BatchFetch(benchmark::State& state) {
  LocalHttpServer server([](httplib::Server& s) {
    s.Get("/p", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(kLatencyMs));
      r.set_content(std::string(20000, 'x'), "text/html");
    });
  });
  const int count = static_cast<int>(state.range(0));
  std::vector<std::string> urls;
  for (int i = 0; i < count; ++i) urls.push_back(server.host() + "/p?i=" + std::to_string(i));
  double seconds = 0;
  std::vector<std::string> pages;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    GetUrlContent_multi_libcurl(urls, count, pages);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    benchmark::DoNotOptimize(pages[0].size());
  }
  // Wall time of one batch in units of the server's latency (target: at most 1.3).
  state.counters["x_latency"] = seconds / static_cast<double>(state.iterations()) / (kLatencyMs / 1000.0);
}
BENCHMARK(BM_BatchFetch)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Arg(15)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);

std::string recorded_utf8_page() {
  const std::filesystem::path dir = lorvik::test::fixtures_dir() / "pages";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return std::string();
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > 5 && name.ends_with(".html") && !name.ends_with(".gbk.html"))
      files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::string page;
  for (const auto& file : files) {
    const std::string text = lorvik::test::read_bytes(file.string());
    std::string utf8;
    // Only pages that are UTF-8 already (the others are GBK recordings).
    if (lorvik::platform::convert_charset("UTF-8", "UTF-16LE", text, utf8)) page += text;
    if (page.size() >= kPageBytes) break;
  }
  if (page.size() < kPageBytes) return std::string();
  // Cut on a character boundary.
  std::size_t end = kPageBytes;
  while (end > 0 && (static_cast<unsigned char>(page[end]) & 0xC0) == 0x80) --end;
  page.resize(end);
  return page;
}

std::string generated_utf8_page() {
  std::string page;
  while (page.size() < kPageBytes)
    page +=
        "<p class=\"news\"><a href=\"http://news.example.cn/1.html\">朱镕基总理今天在北京会见了来访的代表团，"
        "双方就经济合作交换了意见。</a><span>2013-03-02 08:05</span></p>\n";
  return page;
}

void convert_page(benchmark::State& state, const std::string& page) {
  for (auto _ : state) {
    std::string gbk = utf8togb2312(page);
    benchmark::DoNotOptimize(gbk.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page.size()));
}

void BM_Utf8ToGbk_RecordedPages(benchmark::State& state) {
  static const std::string page = recorded_utf8_page();
  if (page.empty()) {
    state.SkipWithError("recorded pages not found");
    return;
  }
  convert_page(state, page);
}
BENCHMARK(BM_Utf8ToGbk_RecordedPages);

void BM_Utf8ToGbk_DenseChinese(benchmark::State& state) {
  static const std::string page = generated_utf8_page();
  convert_page(state, page);
}
BENCHMARK(BM_Utf8ToGbk_DenseChinese);

}  // namespace
