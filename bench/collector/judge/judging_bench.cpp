// Judging one item with a 10000-byte main text against the program folder's sentiment
// dictionary (the combined word lists, unscrambled as the collector does) and a task with and
// without content-match words. The judge stage must stay under 1 ms per item.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "judge/judging.h"
#include "platform/encoding.h"
#include "core/process_state.h"
#include "judge/judging_dictionary.h"
#include "platform/filesystem.h"
#include "setup/dofile.h"

using namespace lorvik::collector;

namespace {

// Holds the loaded dictionary tables for the whole process, plus a flat list of the words so that
// main_text can plant real entries in its texts.
struct JudgingSetup {
  HashDictionary wordDic;
  std::array<HashDictionary, 3> prefixDics;
  AttributeOfDic attributes;
  std::vector<std::string> words;

  JudgingSetup() {
    // The word table and the three prefix tables are set up with the same kDictionarySize that the
    // load and every judging call pass along.
    Init_one_Dictionnary(wordDic, kDictionarySize);
    for (auto& dic : prefixDics) Init_one_Dictionnary(dic, kDictionarySize);
    // The collector unscrambles the dictionary into a file, loads it and deletes the file.
    std::string bytes;
    if (!lorvik::platform::read_file(LORVIK_APP_DIR "/catetorydicaes.txt", bytes)) {
      std::fprintf(stderr, "no sentiment dictionary in the program folder " LORVIK_APP_DIR "\n");
      std::exit(1);
    }
    scramble_bytes(bytes, data_file_key());
    // mkstemp writes the chosen name into this array, so it must be writable; the load and the
    // unlink then use that name.
    char plain[] = "/tmp/catetorydic-XXXXXX";
    const int fd = mkstemp(plain);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) std::exit(1);
    close(fd);
    Load_Judging_Dictionnary(plain, wordDic, prefixDics, kDictionarySize, attributes);
    unlink(plain);
    for (const auto& slot : wordDic.buckets)
      if (slot) words.push_back(slot->key);
  }
};

// Random GB2312 characters with a dictionary word about every 40 bytes, cut to the size.
std::string main_text(std::mt19937& rng, const std::vector<std::string>& words, std::size_t bytes) {
  // One round adds 18 two-byte characters (lead 0xB0-0xF7, trail 0xA1-0xFE), 36 bytes, then a
  // word; a 4-byte word makes 40. The loop ends at or past the size, so the resize only shortens.
  std::string text;
  while (text.size() < bytes) {
    for (int i = 0; i < 18; ++i) {
      text.push_back(static_cast<char>(0xB0 + rng() % 0x48));
      text.push_back(static_cast<char>(0xA1 + rng() % 0x5E));
    }
    if (!words.empty()) text += words[rng() % words.size()];
  }
  text.resize(bytes);
  return text;
}

void judge_item(benchmark::State& state, const std::string& filterWords) {
  // Static, so the dictionary is loaded on the first call only and outside the timed loop.
  static JudgingSetup setup;
  state.counters["dictionary_words"] = setup.attributes.wordCount;
  // The fixed seed gives both benchmarks the same title and main text, so they differ only in the
  // match words.
  std::mt19937 rng(3);
  OrigalQueryResult task;
  task.searchField = 2;
  if (filterWords.empty()) {
    task.filterList = "##";
    task.filterMatcherIndex = -1;
  } else {
    const std::string words = lorvik::platform::utf8_to_gbk(filterWords);
    task.filterList = "#" + words + "#";
    // "#A B#C#" becomes "#A#B#C#". Going byte by byte is fine in GBK, whose trail bytes start at
    // 0x40, above both space and '#'. The matcher gets the text with its spaces kept.
    for (char& c : task.filterList)
      if (c == ' ') c = '#';
    task.longestFilterWord = 8;
    task.filterMatcherIndex = 0;
    processState.filterMatchers[0] = std::make_unique<CKeywordMatcher>(words);
  }
  task.engineResults.resize(1);
  SingleEngineResult& store = task.engineResults[0];
  // The item, its main text, flag and score share index 0 in parallel vectors, and itemCount must
  // agree with them.
  store.items.push_back({"http://127.0.0.1/1", main_text(rng, setup.words, 40), "x", "", "", "", "", "", ""});
  store.mainTexts.push_back(main_text(rng, setup.words, 10000));
  store.skipFlags.push_back(0);
  store.scores.push_back(0.0);
  store.itemCount = 1;
  std::vector<MemberEngine> engines(1);
  for (auto _ : state) {
    // Reset so that each iteration judges the item from the same state, whatever the previous call
    // left.
    store.skipFlags[0] = 0;
    store.scores[0] = 0.0;
    JudgingSingleOrigalQueryResult(task, engines, 1, setup.wordDic, kDictionarySize, setup.attributes, 0);
    benchmark::DoNotOptimize(store.scores[0]);
  }
}

void BM_JudgeItem_10000ByteMainText_NoMatchWords(benchmark::State& state) { judge_item(state, ""); }
void BM_JudgeItem_10000ByteMainText_MatchWords(benchmark::State& state) {
  judge_item(state, "事故 调查#地震#改革 发展");
}
BENCHMARK(BM_JudgeItem_10000ByteMainText_NoMatchWords)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_JudgeItem_10000ByteMainText_MatchWords)->Unit(benchmark::kMicrosecond);

}  // namespace
