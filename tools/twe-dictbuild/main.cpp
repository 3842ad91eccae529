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
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "char_classes.h"
#include "dict_file_writer.h"
#include "double_array.h"
#include "gbk_convert.h"
#include "source_lists.h"

namespace {

namespace dictbuild = lorvik::dictbuild;

struct Options {
  std::string words, idf, out;
  std::string excludedPos, charClasses, fragments, userDict, stopWords;
  int64_t total = 1088899;
  int32_t defaultDf = 7;
};

void usage() {
  std::fprintf(stderr,
               "usage: twe-dictbuild --words FILE --idf FILE --out DIR [--data DIR]\n"
               "       [--excluded-pos FILE] [--char-classes FILE] [--fragments FILE]\n"
               "       [--userdict FILE] [--stopwords FILE] [--total T] [--default-df DF]\n");
}

Options parse_options(int argc, char** argv) {
  Options o;
  std::string data;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    if (i + 1 >= argc) throw std::runtime_error("missing value after " + name);
    const std::string value = argv[++i];
    if (name == "--words")
      o.words = value;
    else if (name == "--idf")
      o.idf = value;
    else if (name == "--out")
      o.out = value;
    else if (name == "--data")
      data = value;
    else if (name == "--excluded-pos")
      o.excludedPos = value;
    else if (name == "--char-classes")
      o.charClasses = value;
    else if (name == "--fragments")
      o.fragments = value;
    else if (name == "--userdict")
      o.userDict = value;
    else if (name == "--stopwords")
      o.stopWords = value;
    else if (name == "--total")
      o.total = std::stoll(value);
    else if (name == "--default-df")
      o.defaultDf = std::stoi(value);
    else
      throw std::runtime_error("unknown option " + name);
  }
  auto fromData = [&data](std::string& path, const char* file) {
    if (path.empty() && !data.empty()) path = data + "/" + file;
    if (path.empty()) throw std::runtime_error(std::string("no source list for ") + file);
  };
  fromData(o.excludedPos, "excluded_pos.txt");
  fromData(o.charClasses, "char_classes.txt");
  fromData(o.fragments, "forbidden_fragments.txt");
  fromData(o.userDict, "userdict.txt");
  fromData(o.stopWords, "stopwords-zh.txt");
  if (o.words.empty() || o.idf.empty() || o.out.empty())
    throw std::runtime_error("--words, --idf and --out are needed");
  return o;
}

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
    std::string gbk = to_gbk_or_throw(word, list);
    if (seen.insert(gbk).second) text += gbk + "\n";
  }
  return text;
}

std::string user_dictionary_lines(const std::string& list) {
  std::string text;
  for (const auto& tokens : dictbuild::read_token_lines(list)) {
    if (tokens.size() < 2) throw std::runtime_error("user dictionary line without a weight in " + list);
    text += to_gbk_or_throw(tokens[0], list) + " " + tokens[1] + "\n";
  }
  return text;
}

int run(const Options& o) {
  const auto started = std::chrono::steady_clock::now();
  dictbuild::WordListStats stats;
  std::vector<dictbuild::SourceWord> source = dictbuild::read_word_list(o.words, stats);
  const auto idf = dictbuild::read_idf_list(o.idf);
  std::vector<std::string> posList = dictbuild::read_first_tokens(o.excludedPos);
  const std::set<std::string> excludedPos(posList.begin(), posList.end());

  std::sort(source.begin(), source.end(),
            [](const dictbuild::SourceWord& a, const dictbuild::SourceWord& b) { return a.gbk < b.gbk; });
  dictbuild::DictionaryWords words;
  words.total = o.total;
  size_t withIdf = 0;
  for (const dictbuild::SourceWord& w : source) {
    int32_t df = o.defaultDf;
    if (const auto found = idf.find(w.gbk); found != idf.end()) {
      df = static_cast<int32_t>(std::llround(static_cast<double>(o.total) / std::exp(found->second)));
      ++withIdf;
    }
    words.texts.push_back(w.gbk);
    words.frequencies.push_back(w.frequency);
    words.df.push_back(df);
    words.flags.push_back(excludedPos.count(w.pos) ? 1 : 0);
  }

  const dictbuild::DoubleArray trie = dictbuild::build_double_array(words.texts);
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
  try {
    return run(parse_options(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "twe-dictbuild: %s\n", e.what());
    usage();
    return 1;
  }
}
