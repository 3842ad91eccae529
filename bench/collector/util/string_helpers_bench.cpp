// Speed of the string functions the extraction code rests on, over a GBK page of 200 KB:
// recorded GBK pages when the shared fixtures are present, a generated page otherwise.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "file_bytes.h"
#include "fixtures_dir.h"
#include "util/keyword_matcher.h"
#include "util/string_helpers.h"

using namespace lorvik::collector;

namespace {

// Times the search, replace and keyword-matching functions on one shared text of this size. page()
// builds that text on first use, preferring recorded pages and falling back to generated_page, and
// hands out the same constant string afterwards. The benchmarks that need to change it work on
// their own copy. Setup is done before each timed loop, so the loops hold little beyond the call
// being measured.
constexpr std::size_t kPageBytes = 200 * 1024;

std::string generated_page(std::size_t bytes) {
  // The fixed seed produces the same page in every run, which keeps timings comparable.
  std::mt19937 rng(4);
  std::string page;
  page.reserve(bytes + 64);
  while (page.size() < bytes) {
    page += "<div class=\"item\"><a href=\"http://news.example.cn/2013/0302/";
    page += std::to_string(rng() % 100000);
    page += ".html\" target=\"_blank\">";
    for (int i = 0; i < 24; ++i) {  // GB2312 area: lead 0xB0-0xF7, trail 0xA1-0xFE
      page.push_back(static_cast<char>(0xB0 + rng() % 0x48));
      page.push_back(static_cast<char>(0xA1 + rng() % 0x5E));
    }
    page += "</a>&nbsp;<span>2013-03-02 08:05</span></div>\n";
  }
  // Cuts at an exact byte count, so the last tag or two-byte character may be incomplete.
  page.resize(bytes);
  return page;
}

// An empty result tells page() to generate the text instead. That happens when the folder is
// absent and also when all its GBK pages together are shorter than the requested size.
std::string recorded_page(std::size_t bytes) {
  const std::filesystem::path dir = lorvik::test::fixtures_dir() / "pages";
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return std::string();
  std::string page;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    if (entry.path().string().ends_with(".gbk.html")) {
      page += lorvik::test::read_bytes(entry.path().string());
    }
    if (page.size() >= bytes) break;
  }
  if (page.size() < bytes) return std::string();
  page.resize(bytes);
  return page;
}

const std::string& page() {
  static const std::string text = [] {
    std::string recorded = recorded_page(kPageBytes);
    return recorded.empty() ? generated_page(kPageBytes) : recorded;
  }();
  return text;
}

// The byte rate counts the whole text for each call, which is right only if the needle does not
// occur in it. A new needle must therefore be absent from the recorded pages too.
void EkelFindMiss(benchmark::State& state, const char* needle) {
  const std::string& text = page();
  for (auto _ : state) benchmark::DoNotOptimize(ekel_Find(text, needle, 0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK_CAPTURE(EkelFindMiss, ascii_tag, "<div class=\"lorvik-absent\">");
BENCHMARK_CAPTURE(EkelFindMiss, ascii_word, "Zebra");
BENCHMARK_CAPTURE(EkelFindMiss, gbk_word, "\xC4\xFA\xCE\xDE\xD5\xE2");

void EkelFindLastOccurrence(benchmark::State& state) {
  std::string text = page();
  text += "<p class=\"marker\">";
  // The needle is in capitals and the marker in lower case, so reaching the match at the very end
  // depends on ekel_Find ignoring case.
  for (auto _ : state) benchmark::DoNotOptimize(ekel_Find(text, "<P CLASS=\"MARKER\">", 0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(EkelFindLastOccurrence);

// Non-cascading replacement with many hits: the time per byte stays flat as the text grows.
void ReplaceNbsp(benchmark::State& state) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(state.range(0))) text += page();
  text.resize(static_cast<std::size_t>(state.range(0)));
  // Overwrites six bytes with six, so the length stays the same. One hit is planted every 97
  // bytes, 528 of them in 51200 bytes, which keeps the hit density equal at all sizes.
  for (std::size_t i = 0; i + 6 < text.size(); i += 97) text.replace(i, 6, "&nbsp;");
  for (auto _ : state) benchmark::DoNotOptimize(nli_replace_with_string(text, "&nbsp;", " "));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
  state.SetComplexityN(state.range(0));
}
// Between the two ends the library uses powers of two, 65536 to 524288. The largest text is four
// copies of the page.
BENCHMARK(ReplaceNbsp)->RangeMultiplier(2)->Range(50 * 1024, 800 * 1024)->Complexity(benchmark::oN);

void KeywordMatch(benchmark::State& state) {
  const std::string& text = page();
  CKeywordMatcher matcher("\xD5\xFE\xB8\xAE \xB9\xAB\xB8\xE6#news#\xC4\xFA\xCE\xDE");
  std::vector<CKeywordMatcher::Hit> hits;
  std::set<std::string> words;
  for (auto _ : state) {
    // Both containers are reused between rounds and emptied first, so each match starts from the
    // same state.
    hits.clear();
    words.clear();
    benchmark::DoNotOptimize(matcher.match(text, hits, words));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(KeywordMatch);

}  // namespace
