// twe-dictbuild: writes the five files of the keyword library's dict/ folder from source lists.
//
//   twe-dictbuild --words dict.txt --idf idf.txt --data data/twe --out app/dict
//
// --words: "word frequency tag" lines (UTF-8); --idf: "word idf" lines (UTF-8), where
// idf = ln(T / df), so df = round(T / e^idf). Words without an IDF take --default-df.
// The project's lists are read from --data unless given one by one.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>

#include "char_classes.h"
#include "dict_file_writer.h"
#include "double_array.h"
#include "gbk_convert.h"
#include "source_lists.h"
#include "program_options.h"

namespace {

namespace dictbuild = lorvik::dictbuild;

// Settings of one run. An empty path means "not given"; when parse_options returns no exit code,
// every path here is filled.
struct Options {
  std::string words, idf, out;
  std::string excludedPos, charClasses, fragments, userDict, stopWords;
  int64_t total = 1088899;
  int32_t defaultDf = 7;
};

// Reads the options into o; an exit code when the program is to end now (--help, --version,
// a usage error).
std::optional<int> parse_options(int argc, char** argv, Options& o) {
  std::string data;
  // The parser stores numbers as long long, so they pass through locals that start from the
  // defaults in o. The upper limit of 1000000000 for --default-df keeps the later cast to int32_t
  // in range.
  long long total = o.total, defaultDf = o.defaultDf;
  lorvik::ProgramOptions parser(
      "twe-dictbuild", "Writes the five files of the keyword library's dict/ folder from source lists.");
  parser.value("--words", "FILE", "\"word frequency tag\" lines (UTF-8)", o.words);
  parser.value("--idf", "FILE", "\"word idf\" lines (UTF-8), idf = ln(T / df)", o.idf);
  parser.value("--out", "DIR", "folder to write", o.out);
  parser.value("--data", "DIR", "folder of the project's lists (the lists below default to files there)",
               data);
  parser.value("--excluded-pos", "FILE", "parts of speech never taken as keywords", o.excludedPos);
  parser.value("--char-classes", "FILE", "character classes", o.charClasses);
  parser.value("--fragments", "FILE", "forbidden word fragments", o.fragments);
  parser.value("--userdict", "FILE", "user dictionary", o.userDict);
  parser.value("--stopwords", "FILE", "stop words", o.stopWords);
  parser.number("--total", "T", "document count T of the IDF list (default 1088899)", 1, 999999999999LL,
                total);
  parser.number("--default-df", "DF", "document frequency of words without an IDF (default 7)", 1, 1000000000,
                defaultDf);
  if (auto exitCode = parser.parse(argc, argv)) return exitCode;
  o.total = total;
  o.defaultDf = static_cast<int32_t>(defaultDf);
  // A path given by its own option wins over the --data folder. The result is false when neither
  // is there, which the loop below turns into a usage error naming the list.
  auto fromData = [&data](std::string& path, const char* file) {
    if (path.empty() && !data.empty()) path = data + "/" + file;
    return !path.empty();
  };
  for (auto [path, file] : {std::pair{&o.excludedPos, "excluded_pos.txt"},
                            {&o.charClasses, "char_classes.txt"},
                            {&o.fragments, "forbidden_fragments.txt"},
                            {&o.userDict, "userdict.txt"},
                            {&o.stopWords, "stopwords-zh.txt"}})
    if (!fromData(*path, file)) return parser.usage_error(std::string("no source list for ") + file);
  if (o.words.empty() || o.idf.empty() || o.out.empty())
    return parser.usage_error("--words, --idf and --out are needed");
  return std::nullopt;
}

// Used for the project's own lists, where a word that cannot be converted stops the build. The
// word and IDF lists are treated more leniently: their readers skip such words.
std::string to_gbk_or_throw(const std::string& utf8, const std::string& list) {
  std::optional<std::string> gbk = dictbuild::utf8_to_gbk(utf8);
  if (!gbk) throw std::runtime_error("no GBK form for '" + utf8 + "' in " + list);
  return *gbk;
}

// One GBK word per line, in list order, repeats dropped.
std::string word_lines(const std::vector<std::string>& words, const std::string& list) {
  std::string text;
  std::unordered_set<std::string> seen;
  for (const std::string& word : words) {
    // Repeats are detected on the GBK form, since that is what the file holds.
    std::string gbk = to_gbk_or_throw(word, list);
    if (seen.insert(gbk).second) text += gbk + "\n";
  }
  return text;
}

std::string user_dictionary_lines(const std::string& list) {
  std::string text;
  for (const auto& tokens : dictbuild::read_token_lines(list)) {
    // The weight is copied as text without being parsed. Tokens after it are dropped, and repeated
    // words are kept, unlike in word_lines.
    if (tokens.size() < 2) throw std::runtime_error("user dictionary line without a weight in " + list);
    text += to_gbk_or_throw(tokens[0], list) + " " + tokens[1] + "\n";
  }
  return text;
}

// Reads the word, IDF and part-of-speech lists, builds the trie, then writes the files one after
// another. The other lists are read just before their own file is written, so an exception from
// the stop word list, the last one, comes when the other four files have already been replaced.
int run(const Options& o) {
  const auto started = std::chrono::steady_clock::now();
  dictbuild::WordListStats stats;
  std::vector<dictbuild::SourceWord> source = dictbuild::read_word_list(o.words, stats);
  const auto idf = dictbuild::read_idf_list(o.idf);
  std::vector<std::string> posList = dictbuild::read_first_tokens(o.excludedPos);
  const std::set<std::string> excludedPos(posList.begin(), posList.end());

  // build_double_array needs byte-wise order, which std::string's comparison gives, as it compares
  // bytes as unsigned values. The order puts words with a common prefix next to each other and a
  // prefix before its extensions. Uniqueness comes from read_word_list, which has already dropped
  // repeats.
  std::sort(source.begin(), source.end(),
            [](const dictbuild::SourceWord& a, const dictbuild::SourceWord& b) { return a.gbk < b.gbk; });
  dictbuild::DictionaryWords words;
  words.total = o.total;
  size_t withIdf = 0;
  for (const dictbuild::SourceWord& w : source) {
    int32_t df = o.defaultDf;
    if (const auto found = idf.find(w.gbk); found != idf.end()) {
      // Undoes idf = ln(T / df): with T = 1088899 and an IDF of 10, e^10 is about 22026.5 and the
      // quotient about 49.4, so df becomes 49. The lookup works because both lists are keyed by
      // the GBK form.
      df = static_cast<int32_t>(std::llround(static_cast<double>(o.total) / std::exp(found->second)));
      ++withIdf;
    }
    // The four arrays grow together, so one index stands for the same word in all of them and is
    // also the word index stored in the trie. Skipping a word in just one of them would shift
    // every later entry.
    words.texts.push_back(w.gbk);
    words.frequencies.push_back(w.frequency);
    words.df.push_back(df);
    // The whole tag has to match: excluding "n" does not exclude "nr".
    words.flags.push_back(excludedPos.count(w.pos) ? 1 : 0);
  }

  const dictbuild::DoubleArray trie = dictbuild::build_double_array(words.texts);
  // Done before the first write, because opening the temporary file does not create missing
  // folders.
  std::filesystem::create_directories(o.out);
  dictbuild::write_file_atomically(o.out + "/chngbk.dct", dictbuild::encode_dictionary(trie, words));
  dictbuild::write_file_atomically(o.out + "/ccfgbk.dat", dictbuild::build_char_classes(o.charClasses));
  dictbuild::write_file_atomically(o.out + "/cwfgbk.dat",
                                   word_lines(dictbuild::read_first_tokens(o.fragments), o.fragments));
  dictbuild::write_file_atomically(o.out + "/userdict.txt", user_dictionary_lines(o.userDict));
  dictbuild::write_file_atomically(o.out + "/userstop.txt",
                                   word_lines(dictbuild::read_first_tokens(o.stopWords), o.stopWords));

  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "twe-dictbuild: %zu words (%zu with IDF; left out: %zu with ASCII, %zu without GBK form, "
      "%zu repeated), %zu cells, %.2f s\n",
      words.texts.size(), withIdf, stats.withAscii, stats.withoutGbkForm, stats.duplicates, trie.cells.size(),
      seconds);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Help, version and usage errors end here with the parser's own exit code; exceptions from the
  // build are reported below and give 1.
  if (auto exitCode = parse_options(argc, argv, options)) return *exitCode;
  try {
    return run(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "twe-dictbuild: %s\n", e.what());
    return 1;
  }
}
