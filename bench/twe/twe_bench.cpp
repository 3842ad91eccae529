// Speed of libLorvikTWE with the real dictionary: segmentation throughput over the whole
// benchmark text and keyword extraction (count 10) over its 4 KB pieces.
// The text comes from make_bench_text.sh; its path is TWE_BENCH_TEXT (default
// $TMPDIR/twe-bench/bench.gbk.txt). Runs in the program folder, whose dict/ the build wrote.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LorvikTWE.h"
#include "gbk_text.h"
#include "segmenter.h"
#include "word_dictionary.h"

namespace {

std::string bench_text_path() {
  if (const char* path = std::getenv("TWE_BENCH_TEXT")) return path;
  const char* tmp = std::getenv("TMPDIR");
  return std::string(tmp ? tmp : "/tmp") + "/twe-bench/bench.gbk.txt";
}

const std::string& bench_text() {
  static const std::string text = [] {
    std::ifstream in(bench_text_path(), std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }();
  return text;
}

// Pieces of at most 4096 bytes, cut between characters.
const std::vector<std::string>& bench_pieces() {
  static const std::vector<std::string> pieces = [] {
    std::vector<std::string> out;
    const std::string& text = bench_text();
    size_t start = 0, pos = 0;
    while (pos < text.size()) {
      const lorvik::twe::GbkChar ch = lorvik::twe::read_gbk_char(text.data(), text.size(), pos);
      if (pos + static_cast<size_t>(ch.length) - start > 4096) {
        out.push_back(text.substr(start, pos - start));
        start = pos;
      }
      pos += static_cast<size_t>(ch.length);
    }
    if (pos > start) out.push_back(text.substr(start));
    return out;
  }();
  return pieces;
}

bool enter_program_folder(benchmark::State& state) {
  if (chdir(LORVIK_APP_DIR) != 0) {
    state.SkipWithError("cannot enter the program folder");
    return false;
  }
  if (bench_text().empty()) {
    state.SkipWithError(
        "no benchmark text: run bench/twe/make_bench_text.sh (needs manpages-zh, fortunes-zh)");
    return false;
  }
  return true;
}

void BM_Segment(benchmark::State& state) {
  if (!enter_program_folder(state)) return;
  static const std::unique_ptr<lorvik::twe::WordDictionary> dict =
      lorvik::twe::WordDictionary::load("./dict/chngbk.dct");
  if (!dict) {
    state.SkipWithError("no dictionary");
    return;
  }
  const std::string& text = bench_text();
  std::vector<int32_t> tokens;
  size_t count = 0;
  for (auto _ : state) {
    count = lorvik::twe::segment(*dict, text.data(), text.size(), tokens);
    benchmark::DoNotOptimize(tokens.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["tokens"] = static_cast<double>(count);
}
BENCHMARK(BM_Segment)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Perform4K(benchmark::State& state) {
  if (!enter_program_folder(state) || !Lorvik_TWE_Init()) {
    state.SkipWithError("library not ready");
    return;
  }
  const auto& pieces = bench_pieces();
  size_t next = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const std::string& piece = pieces[next];
    next = (next + 1) % pieces.size();
    int n = 0;
    KeywordRecord* records = Lorvik_TWE_Perform(piece.c_str(), 10, &n);
    benchmark::DoNotOptimize(records);
    Lorvik_TWE_Free(records);
    bytes += static_cast<int64_t>(piece.size());
  }
  state.SetBytesProcessed(bytes);
  state.counters["pieces"] = static_cast<double>(pieces.size());
}
BENCHMARK(BM_Perform4K)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_InitExit(benchmark::State& state) {
  if (chdir(LORVIK_APP_DIR) != 0) {
    state.SkipWithError("cannot enter the program folder");
    return;
  }
  Lorvik_TWE_Exit();
  for (auto _ : state) {
    if (!Lorvik_TWE_Init()) state.SkipWithError("library not ready");
    Lorvik_TWE_Exit();
  }
}
BENCHMARK(BM_InitExit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
