// Speed and memory of libLorvikTWE with the real dictionary, on two texts:
//   news      the bodies of the recorded news pages (fixtures pages/*.json), converted to GBK
//             when the benchmark starts; nothing of them is stored here;
//   manpages  the manual-page and fortune text of make_bench_text.sh (TWE_BENCH_TEXT, default
//             $TMPDIR/twe-bench/bench.gbk.txt).
// Figures: Lorvik_TWE_Perform (count 10) over 4 KB pieces of each text (target on news: at least
// 10 GBK MB/s), segmentation alone over the whole text (target: at least 100 MB/s; also with the
// dictionary in ordinary pages, and the huge pages the process holds), and the peak
// memory one Perform call adds on a 1 MB text (each text repeated to 1 MB, and made-up text of
// varied characters), measured in a child process. A text that is
// absent is left out with a note. Runs in the program folder, whose dict/ the build wrote.
// With --perform_passes=N it times nothing: see perform_passes below.
// Figures measured before and after the speed work are in README.md beside this file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "LorvikTWE.h"
#include "child_peak_memory.h"
#include "fixtures_dir.h"
#include "gbk_text.h"
#include "platform/encoding.h"
#include "segmenter.h"
#include "synthetic_text.h"
#include "word_dictionary.h"

namespace {

namespace twe = lorvik::twe;

constexpr size_t kPieceBytes = 4096;
constexpr size_t kLargeTextBytes = 1 << 20;

std::string read_whole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

// The news pages' bodies in GBK, one after another, each ending with a line break.
std::string news_text() {
  const std::filesystem::path pages = lorvik::test::fixtures_subdir("pages");
  if (pages.empty()) return {};
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(pages)) {
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  std::string text;
  for (const auto& file : files) {
    const nlohmann::json page = nlohmann::json::parse(read_whole(file), nullptr, false);
    if (!page.is_object() || !page["body"].is_string()) continue;
    text += lorvik::platform::utf8_to_gbk(page["body"].get<std::string>()) + "\n";
  }
  return text;
}

std::string manpage_text() {
  if (const char* path = std::getenv("TWE_BENCH_TEXT")) return read_whole(path);
  const char* tmp = std::getenv("TMPDIR");
  return read_whole(std::string(tmp ? tmp : "/tmp") + "/twe-bench/bench.gbk.txt");
}

// Pieces of at most 4096 bytes, cut between characters.
std::vector<std::string> cut_pieces(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0, pos = 0;
  while (pos < text.size()) {
    const twe::GbkChar ch = twe::read_gbk_char(text.data(), text.size(), pos);
    if (pos + static_cast<size_t>(ch.length) - start > kPieceBytes) {
      out.push_back(text.substr(start, pos - start));
      start = pos;
    }
    pos += static_cast<size_t>(ch.length);
  }
  if (pos > start) out.push_back(text.substr(start));
  return out;
}

// The text repeated up to 1 MB, cut between characters.
std::string large_text(const std::string& text) {
  std::string out;
  while (out.size() < kLargeTextBytes) out += text;
  size_t pos = 0;
  while (pos < kLargeTextBytes)
    pos += static_cast<size_t>(twe::read_gbk_char(out.data(), out.size(), pos).length);
  out.resize(pos);
  return out;
}

void bm_perform_4k(benchmark::State& state, const std::vector<std::string>* pieces) {
  size_t next = 0;
  int64_t bytes = 0;
  for (auto _ : state) {
    const std::string& piece = (*pieces)[next];
    next = (next + 1) % pieces->size();
    int n = 0;
    KeywordRecord* records = Lorvik_TWE_Perform(piece.c_str(), 10, &n);
    benchmark::DoNotOptimize(records);
    Lorvik_TWE_Free(records);
    bytes += static_cast<int64_t>(piece.size());
  }
  state.SetBytesProcessed(bytes);
  state.counters["pieces"] = static_cast<double>(pieces->size());
}

// How much of the process's anonymous memory is in transparent huge pages (kB), or -1.
double anon_huge_pages_kb() {
  std::ifstream in("/proc/self/smaps_rollup");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("AnonHugePages:", 0) == 0) return std::strtod(line.c_str() + 14, nullptr);
  }
  return -1;
}

void bm_segment(benchmark::State& state, const twe::WordDictionary* dict, const std::string* text) {
  std::vector<int32_t> tokens;
  size_t count = 0;
  for (auto _ : state) {
    count = twe::segment(*dict, text->data(), text->size(), tokens);
    benchmark::DoNotOptimize(tokens.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text->size()));
  state.counters["tokens"] = static_cast<double>(count);
  state.counters["huge_pages_MB"] = anon_huge_pages_kb() / 1024;
}

// One call on a 1 MB text in a child process: how much the peak resident memory grew.
void bm_peak_memory_1mb(benchmark::State& state, const std::string* text) {
  long long growth = -1;
  for (auto _ : state) {
    growth = lorvik::twe::child_peak_growth([text] {
      int n = 0;
      Lorvik_TWE_Free(Lorvik_TWE_Perform(text->c_str(), 10, &n));
    });
  }
  if (growth < 0) {
    state.SkipWithError("peak memory could not be measured");
    return;
  }
  state.counters["text_MB"] = static_cast<double>(text->size()) / 1e6;
  state.counters["peak_growth_MB"] = static_cast<double>(growth) / 1e6;
  state.counters["bytes_per_text_byte"] = static_cast<double>(growth) / static_cast<double>(text->size());
}

// --perform_passes=N: calls Lorvik_TWE_Perform (count 10) once on every 4 KB news piece, N
// passes, and prints a digest of every record's bytes and the median speed of the passes after
// the first. For counting instructions (valgrind --tool=callgrind
// --toggle-collect=Lorvik_TWE_Perform), which host load does not move, for seeing that two builds
// give the same records, and for short runs of two libraries in turns (LD_LIBRARY_PATH).
int perform_passes(int passes) {
  const std::string text = news_text();
  if (text.empty()) {
    std::fprintf(stderr, "twe_bench: no news text (%s)\n",
                 lorvik::test::fixtures_missing_message("pages").c_str());
    return 1;
  }
  const std::vector<std::string> pieces = cut_pieces(text);
  uint64_t digest = 1469598103934665603ull;  // FNV-1a
  size_t calls = 0;
  std::vector<double> speeds;  // MiB/s of each pass but the first (which fills the word tables)
  for (int pass = 0; pass < passes; ++pass) {
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& piece : pieces) {
      int n = 0;
      KeywordRecord* records = Lorvik_TWE_Perform(piece.c_str(), 10, &n);
      const auto* bytes = reinterpret_cast<const unsigned char*>(records);
      for (size_t k = 0; records && k < static_cast<size_t>(n) * sizeof(KeywordRecord); ++k)
        digest = (digest ^ bytes[k]) * 1099511628211ull;
      Lorvik_TWE_Free(records);
      ++calls;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (pass > 0 && seconds > 0) speeds.push_back(static_cast<double>(text.size()) / 1048576.0 / seconds);
  }
  std::sort(speeds.begin(), speeds.end());
  std::printf("pieces=%zu calls=%zu digest=%016llx median_MiB_per_s=%.2f\n", pieces.size(), calls,
              static_cast<unsigned long long>(digest), speeds.empty() ? 0.0 : speeds[speeds.size() / 2]);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (chdir(LORVIK_APP_DIR) != 0 || !Lorvik_TWE_Init()) {
    std::fprintf(stderr, "twe_bench: no dictionary in %s/dict\n", LORVIK_APP_DIR);
    return 1;
  }
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--perform_passes=", 0) == 0) {
      const int status = perform_passes(std::max(1, std::atoi(arg.c_str() + 17)));
      Lorvik_TWE_Exit();
      return status;
    }
  }
  static const std::unique_ptr<twe::WordDictionary> dict = twe::WordDictionary::load("./dict/chngbk.dct");
  if (!dict) return 1;
  // The same dictionary in ordinary pages, to show what the huge pages give.
  static const std::unique_ptr<twe::WordDictionary> ordinaryDict =
      twe::WordDictionary::load("./dict/chngbk.dct", twe::HugePages::kNever);
  if (!ordinaryDict) return 1;

  struct Text {
    const char* label;
    std::string text;
    std::vector<std::string> pieces;
    std::string large;
  };
  static Text texts[] = {{"news", news_text(), {}, {}}, {"manpages", manpage_text(), {}, {}}};
  for (Text& t : texts) {
    if (t.text.empty()) {
      std::fprintf(stderr, "twe_bench: no %s text (%s)\n", t.label,
                   std::string(t.label) == "news" ? lorvik::test::fixtures_missing_message("pages").c_str()
                                                  : "run bench/twe/make_bench_text.sh");
      continue;
    }
    t.pieces = cut_pieces(t.text);
    t.large = large_text(t.text);
  }
  // The news figures first: bench/peers reads the figures of the last text of each name.
  for (Text& t : texts) {
    if (t.text.empty()) continue;
    const std::string label = t.label;
    benchmark::RegisterBenchmark(("BM_Perform4K/" + label).c_str(), bm_perform_4k, &t.pieces)
        ->Unit(benchmark::kMicrosecond)
        ->MinTime(2.0);
    benchmark::RegisterBenchmark(("BM_Segment/" + label).c_str(), bm_segment, dict.get(), &t.text)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(("BM_Segment/" + label + "/ordinary-pages").c_str(), bm_segment,
                                 ordinaryDict.get(), &t.text)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1.0);
    benchmark::RegisterBenchmark(("BM_PeakMemory1MB/" + label).c_str(), bm_peak_memory_1mb, &t.large)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
  }
  // Memory also on made-up text whose n-grams mostly occur once (repeating the news text to
  // 1 MB repeats its n-grams too).
  static const std::string varied = lorvik::twe::synthetic_chinese_text(kLargeTextBytes, 3760, 1);
  benchmark::RegisterBenchmark("BM_PeakMemory1MB/varied-characters", bm_peak_memory_1mb, &varied)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  Lorvik_TWE_Exit();
  return 0;
}
