// lorvik-sentiment-eval: how far the collector's sentiment labels can be trusted on labelled
// texts. Scores every text of one or more "label,text" CSV files with the program folder's
// sentiment dictionary through the collector's own loader and judge stage, and prints the
// figures of each file; optional floors turn a figure below them into a failing exit code.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "collector_scoring.h"
#include "labelled_csv.h"
#include "sentiment_figures.h"

namespace {

using namespace lorvik::sentiment_eval;

constexpr int kExitInputError = 1;
constexpr int kExitUsage = 2;
// Kept apart from the input error code so that a script can tell poor figures from a file that
// could not be read.
constexpr int kExitBelowFloor = 3;

const char* const kUsage =
    "usage: lorvik-sentiment-eval [options] LABELLED.csv...\n"
    "Scores every text of the CSV files (\"label,text\", label 1 positive, 0 negative, UTF-8) as the\n"
    "collector judges an item whose title and summary are the text, and prints per file:\n"
    "  coverage                    texts with a score other than 0 (some dictionary word found)\n"
    "  sign_right_where_scored     of those, texts whose score has the sign of their label\n"
    "  negative_labelled_positive  negative texts the report labels \"正面\" (score >= 0)\n"
    "  labelled_negative           texts the report labels \"负面\" (score <= -0.7)\n"
    "  positive_labelled_negative  positive texts the report labels \"负面\"\n"
    "options:\n"
    "  --program-folder DIR   use DIR/catetorydicaes.txt (default: the folder of this program)\n"
    "  --dictionary FILE      use a plain (not scrambled) GBK word list instead\n"
    "  --rows all|odd|even    score all data rows, or only the 1st, 3rd, ... or the 2nd, 4th, ...\n"
    "  --min-coverage X  --min-sign-right X\n"
    "  --max-negative-labelled-positive X  --max-positive-labelled-negative X\n"
    "                         fail (exit code 3) when a file's figure is on the wrong side of X\n"
    "  --help                 show this text\n"
    "exit codes: 0 done, 1 a file cannot be read or parsed, 2 wrong usage, 3 a floor is missed\n";

// The figures are shares from 0 to 1, so the default limits of -1 for a minimum and 2 for a
// maximum can never be missed. A check takes effect only when its option is given.
struct Options {
  std::string programFolder;
  std::string dictionary;
  std::string rows = "all";
  double minCoverage = -1, minSignRight = -1, maxNegativeAsPositive = 2, maxPositiveAsNegative = 2;
  std::vector<std::string> files;
};

// Returns the exit code so that parse_options can print the message and leave in one statement.
int usage_error(const std::string& message) {
  std::fprintf(stderr, "lorvik-sentiment-eval: %s\n%s", message.c_str(), kUsage);
  return kExitUsage;
}

// The whole argument must be a number: "0.5" passes, while "0.5x" and an empty text are refused.
// out is overwritten even on failure, which does no harm as the caller then ends the program.
bool parse_number(const char* text, double& out) {
  char* end = nullptr;
  out = std::strtod(text, &end);
  return end != text && *end == '\0';
}

// -> -1 when the options are complete, else the exit code to end with.
int parse_options(int argc, char** argv, Options& options) {
  // Arguments are taken from left to right, and a repeated option keeps its last value. Help ends
  // the parse at once with 0, so later arguments are not looked at, but an error before it wins.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // Anything not starting with two dashes is a file name, including a word with a single dash
    // other than -h.
    if (arg.rfind("--", 0) != 0) {
      options.files.push_back(arg);
      continue;
    }
    // The options left at this point are taken to have a value, and the next argument is used as
    // such even if it starts with dashes. An unknown option standing last is therefore reported as
    // lacking a value.
    if (i + 1 >= argc) return usage_error(arg + " needs a value");
    const char* value = argv[++i];
    // Points at the limit the option sets, or is null for the options that take text, so the four
    // numeric ones share one parse and one error message.
    double* number = arg == "--min-coverage"                     ? &options.minCoverage
                     : arg == "--min-sign-right"                 ? &options.minSignRight
                     : arg == "--max-negative-labelled-positive" ? &options.maxNegativeAsPositive
                     : arg == "--max-positive-labelled-negative" ? &options.maxPositiveAsNegative
                                                                 : nullptr;
    if (number) {
      if (!parse_number(value, *number)) return usage_error(arg + ": \"" + value + "\" is not a number");
    } else if (arg == "--program-folder") {
      options.programFolder = value;
    } else if (arg == "--dictionary") {
      options.dictionary = value;
    } else if (arg == "--rows") {
      options.rows = value;
      if (options.rows != "all" && options.rows != "odd" && options.rows != "even")
        return usage_error("--rows takes all, odd or even");
    } else {
      return usage_error("unknown option " + arg);
    }
  }
  if (options.files.empty()) return usage_error("no labelled CSV file given");
  // Both would name a dictionary, and main would silently prefer --dictionary, so the pair is
  // refused.
  if (!options.dictionary.empty() && !options.programFolder.empty())
    return usage_error("give either --program-folder or --dictionary");
  return -1;
}

// The /proc link names the running binary itself, which also works when the shell found it through
// PATH and argv0 is a bare name. argv0 is used only when the link cannot be read.
std::string own_folder(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  return self.parent_path().string();
}

// An empty file counts as read and gives an empty text; parse_labelled_csv then answers no
// records, and the figures all come out as 0.
bool read_text_file(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return !in.bad();
}

// The figures of one file; false (with the message printed) when it cannot be read or parsed.
bool evaluate_file(const std::string& path, const Options& options, const CollectorScorer& scorer,
                   SentimentFigures& figures) {
  std::string content, error;
  std::vector<LabelledText> records;
  if (!read_text_file(path, content)) {
    std::fprintf(stderr, "lorvik-sentiment-eval: cannot read %s\n", path.c_str());
    return false;
  }
  if (!parse_labelled_csv(content, records, error)) {
    std::fprintf(stderr, "lorvik-sentiment-eval: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  std::vector<std::string> texts;
  std::vector<int> labels;
  // records holds data rows only: the column head and empty lines were dropped by the parser and
  // do not shift the odd and even count. Index 0 is data row 1, so "odd" keeps the even indexes.
  for (std::size_t row = 0; row < records.size(); ++row) {
    // Data rows count from 1: "odd" keeps rows 1, 3, 5, ...
    if ((options.rows == "odd" && row % 2 != 0) || (options.rows == "even" && row % 2 == 0)) continue;
    texts.push_back(records[row].text);
    labels.push_back(records[row].label);
  }
  // texts and labels were filled in step and the scores keep that order, so index i is the same
  // record in all three.
  const std::vector<double> scores = scorer.score(texts);
  for (std::size_t i = 0; i < scores.size(); ++i) figures.add(labels[i], scores[i]);
  return true;
}

// Prints a line for every floor the figures miss; true when they meet all of them.
bool meets_floors(const std::string& name, const SentimentFigures& f, const Options& o) {
  // atLeast tells the direction: true for a floor the value must reach, false for a ceiling it
  // must not pass.
  struct Check {
    const char* figure;
    double value, limit;
    bool atLeast;
  };
  const Check checks[] = {
      {"coverage", f.coverage(), o.minCoverage, true},
      {"sign_right_where_scored", f.sign_right(), o.minSignRight, true},
      {"negative_labelled_positive", f.negative_as_positive(), o.maxNegativeAsPositive, false},
      {"positive_labelled_negative", f.positive_as_negative(), o.maxPositiveAsNegative, false},
  };
  bool met = true;
  for (const Check& c : checks) {
    // A value equal to its limit passes. With --min-coverage 0.85 and a coverage of 0.8, the line
    // printed ends in "coverage 0.8000 is below 0.8500".
    if (c.atLeast ? c.value >= c.limit : c.value <= c.limit) continue;
    std::printf("%s: %s %.4f is %s %.4f\n", name.c_str(), c.figure, c.value, c.atLeast ? "below" : "above",
                c.limit);
    met = false;
  }
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  // Codes of 0 and above end the program, including 0 after the help text; -1 means carry on.
  if (const int done = parse_options(argc, argv, options); done >= 0) return done;

  // A dictionary given by --dictionary is plain; without one the program folder's scrambled file
  // is used. The same flag picks the path below and the way load reads it.
  const bool scrambled = options.dictionary.empty();
  const std::string dictionary =
      scrambled ? (options.programFolder.empty() ? own_folder(argv[0]) : options.programFolder) +
                      "/catetorydicaes.txt"
                : options.dictionary;
  // Loaded once and shared by all files, while the figures start afresh for each.
  CollectorScorer scorer;
  std::string error;
  if (!scorer.load(dictionary, scrambled, error)) {
    std::fprintf(stderr, "lorvik-sentiment-eval: %s\n", error.c_str());
    return kExitInputError;
  }
  std::printf("dictionary %s: %d words\n", dictionary.c_str(), scorer.word_count());

  bool allMet = true;
  for (const std::string& path : options.files) {
    SentimentFigures figures;
    // The first file that cannot be read or parsed ends the run, even if an earlier one missed a
    // floor; figures already printed stay.
    if (!evaluate_file(path, options, scorer, figures)) return kExitInputError;
    std::string name = std::filesystem::path(path).filename().string();
    if (options.rows != "all") name += " (" + options.rows + " rows)";
    std::fputs(format_figures(name, figures).c_str(), stdout);
    // meets_floors stands on the left so that it runs for every file. With allMet first, the &&
    // would skip it after one miss and later misses would not be printed.
    allMet = meets_floors(name, figures, options) && allMet;
  }
  return allMet ? 0 : kExitBelowFloor;
}
