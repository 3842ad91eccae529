// Speed of libLorvikSHP on the recorded news pages: the whole extraction per page
// (create, main text, title, time, destroy) and the tokenizer alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "LorvikSHP.h"
#include "fixtures_dir.h"
#include "page_document.h"

namespace {

struct Page {
  std::string name;
  std::string bytes;
};

// The recorded pages in GBK; a made-up page of about 100 KB where they are absent.
const std::vector<Page>& pages() {
  static const std::vector<Page> all = [] {
    std::vector<Page> result;
    const std::filesystem::path folder = lorvik::test::fixtures_subdir("pages");
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      const std::string file = entry.path().filename().string();
      if (file.size() < 9 || file.substr(file.size() - 9) != ".gbk.html") continue;
      std::ifstream in(entry.path(), std::ios::binary);
      result.push_back({file.substr(0, file.size() - 9),
                        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())});
    }
    std::sort(result.begin(), result.end(), [](const Page& a, const Page& b) { return a.name < b.name; });
    if (result.empty()) {
      std::string page = "<html><head><title>made-up page</title></head><body>";
      while (page.size() < 100000) {
        page +=
            "<div class=\"nav\"><a href=\"/x\">menu entry</a></div><p>A paragraph of body text, "
            "2010-12-25 10:30, with &amp; entities&nbsp;and <b>bold</b> words.</p>";
      }
      result.push_back({"made-up", page + "</body></html>"});
    }
    return result;
  }();
  return all;
}

void extract_once(const std::string& page) {
  void* handle = Lorvik_SHP_Create(page.data(), static_cast<int32_t>(page.size()), nullptr);
  char* text = nullptr;
  Lorvik_SHP_GetMainText(handle, &text);
  benchmark::DoNotOptimize(text);
  Lorvik_SHP_Free(handle, &text);
  Lorvik_SHP_GetTitle(handle, nullptr, &text);
  benchmark::DoNotOptimize(text);
  Lorvik_SHP_Free(handle, &text);
  int32_t seconds = 0;
  Lorvik_SHP_GetPublishTime(handle, &seconds);
  benchmark::DoNotOptimize(seconds);
  Lorvik_SHP_Destroy(handle);
}

double microseconds_of(const std::string& page) {
  const auto start = std::chrono::steady_clock::now();
  extract_once(page);
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// One iteration extracts every page once; the iteration time reported is the median
// page's time. Counters: the largest page's time and the mean page size.
void BM_ExtractMedianPage(benchmark::State& state) {
  const auto& all = pages();
  const auto largest = std::max_element(
      all.begin(), all.end(), [](const Page& a, const Page& b) { return a.bytes.size() < b.bytes.size(); });
  std::vector<double> times(all.size());
  double largestTotal = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < all.size(); ++i) times[i] = microseconds_of(all[i].bytes);
    largestTotal += times[static_cast<size_t>(largest - all.begin())];
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    state.SetIterationTime(times[times.size() / 2] / 1e6);
  }
  state.counters["largest_page_us"] = largestTotal / static_cast<double>(state.iterations());
  state.counters["largest_page_kb"] = static_cast<double>(largest->bytes.size()) / 1000.0;
  state.counters["pages"] = static_cast<double>(all.size());
}
BENCHMARK(BM_ExtractMedianPage)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Every page on its own.
void BM_ExtractPage(benchmark::State& state, const Page* page) {
  for (auto _ : state) extract_once(page->bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page->bytes.size()));
  state.counters["kb"] = static_cast<double>(page->bytes.size()) / 1000.0;
}

// Parsing as Lorvik_SHP_Create does it: the page copied into the document and tokenized;
// the records are freed again inside the measurement.
void tokenize_once(const std::string& page) {
  lorvik::shp::PageDocument document(page.data(), static_cast<int32_t>(page.size()), nullptr);
  benchmark::DoNotOptimize(document.textNodes.data());
  benchmark::DoNotOptimize(document.tags.data());
}

// The tokenizer alone on one page, records freed included.
void BM_TokenizePage(benchmark::State& state, const Page* page) {
  for (auto _ : state) tokenize_once(page->bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(page->bytes.size()));
}

// The tokenizer alone over all pages back to back.
void BM_Tokenize(benchmark::State& state) {
  const auto& all = pages();
  int64_t bytes = 0;
  for (auto _ : state) {
    for (const Page& page : all) {
      tokenize_once(page.bytes);
      bytes += static_cast<int64_t>(page.bytes.size());
    }
  }
  state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_Tokenize)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  for (const Page& page : pages()) {
    benchmark::RegisterBenchmark(("BM_ExtractPage/" + page.name).c_str(), BM_ExtractPage, &page)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_TokenizePage/" + page.name).c_str(), BM_TokenizePage, &page)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
