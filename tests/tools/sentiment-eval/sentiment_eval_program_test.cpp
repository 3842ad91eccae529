// The built lorvik-sentiment-eval: its figures on the shared labelled sets with the program
// folder's dictionary, and its answers to wrong usage and bad input.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "fixtures_dir.h"
#include "program_folder.h"
#include "run_capture.h"

namespace lorvik::sentiment_eval {
namespace {

using namespace lorvik::test;

// Runs the program where it was built, so that it sits beside the dictionary of that folder.
std::string tool() { return built_program_folder() + "/lorvik-sentiment-eval"; }

// Puts the program in front of the arguments. The folder is a temporary one in every test, which
// keeps the run away from the source and build folders.
CapturedRun run_tool(std::vector<std::string> args, const std::string& folder) {
  args.insert(args.begin(), tool());
  return run_and_capture(args, folder, 120);
}

// The value printed for figure on the lines of the named set, or -1.
double figure(const std::string& output, const std::string& set, const std::string& name) {
  // The colon belongs to the search: "set.csv:" does not match the heading "set.csv (even rows):",
  // so a caller that selects rows must pass the name with its suffix.
  const std::size_t start = output.find(set + ":");
  if (start == std::string::npos) return -1;
  // Anchored to a line start, because labelled_negative is also the tail of
  // positive_labelled_negative.
  const std::regex line("(?:^|\\n)" + name + "\\t([0-9.]+)");
  std::smatch m;
  // Must be a named string that outlives the search, since the match in m only points into it.
  const std::string rest = output.substr(start);
  // The figures are shares from 0 to 1, so -1 cannot be mistaken for one and fails any comparison
  // with a floor.
  return std::regex_search(rest, m, line) ? std::stod(m[1]) : -1;
}

// The floors the shipped dictionary reaches (see data/sentiment/README.md for the figures); a
// change to the word lists that loses ground fails here.
struct Floors {
  const char* file;
  const char* rows;
  // The first two are lowest allowed values and the last two highest allowed ones; each is handed
  // to the matching --min or --max option.
  double coverage, signRight, negativeAsPositive, positiveAsNegative;
};

TEST(SentimentEvalProgram, ShippedDictionaryKeepsItsFiguresOnTheLabelledSets) {
  LORVIK_REQUIRE_FIXTURES("sentiment");
  const std::string sets = lorvik::test::fixtures_subdir("sentiment").string();
  const Floors floors[] = {
      {"hotel_reviews.csv", "all", 0.972, 0.832, 0.120, 0.0275},
      {"hotel_reviews.csv", "odd", 0.975, 0.846, 0.105, 0.026},
      {"hotel_reviews.csv", "even", 0.969, 0.817, 0.135, 0.029},  // held out: never read or tuned on
      {"delivery_reviews.csv", "all", 0.935, 0.895, 0.149, 0.010},
  };
  TempProgramFolder folder;
  for (const Floors& f : floors) {
    // The program does the judging: exit code 0 means that all four limits held. std::to_string
    // writes six decimals, enough for each limit in the table.
    const CapturedRun run =
        run_tool({"--rows", f.rows, "--min-coverage", std::to_string(f.coverage), "--min-sign-right",
                  std::to_string(f.signRight), "--max-negative-labelled-positive",
                  std::to_string(f.negativeAsPositive), "--max-positive-labelled-negative",
                  std::to_string(f.positiveAsNegative), sets + "/" + f.file},
                 folder.path());
    EXPECT_EQ(run.exitCode, 0) << f.file << " " << f.rows << ":\n" << run.output;
    // Rebuilds the name the program prints, such as "hotel_reviews.csv (odd rows)"; for all rows
    // it is the bare file name.
    const std::string set =
        std::string(f.file) + (std::string(f.rows) == "all" ? "" : " (" + std::string(f.rows) + " rows)");
    // Reads the coverage back as well, so a run that exits with 0 without reporting this set still
    // fails.
    EXPECT_GE(figure(run.output, set, "coverage"), f.coverage) << run.output;
  }
}

// A missed floor has its own exit code, 3. The one text holds no listed word, so coverage is 0 of
// 1; an unscored text counts as labelled positive, which makes negative_labelled_positive 1 of 1.
TEST(SentimentEvalProgram, AFloorMissedFailsWithTheFigureNamed) {
  TempProgramFolder folder;
  folder.write("set.csv", "label,review\n0,\xE6\xB2\xA1\xE6\x9C\x89\xE8\xAF\x8D\n");  // "没有词": no word
  const CapturedRun run = run_tool({"--min-coverage", "0.5", folder.file("set.csv")}, folder.path());
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("set.csv: coverage 0.0000 is below 0.5000"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("negative_labelled_positive\t1.0000"), std::string::npos) << run.output;
}

TEST(SentimentEvalProgram, PlainDictionaryAndRowSelection) {
  TempProgramFolder folder;
  folder.write_gbk("words.txt", "美好\t0.5\n灾难\t-0.8\n");
  // The third text, "x", holds no dictionary word: it counts among the 3 texts but not among the 2
  // scored.
  folder.write("set.csv",
               "label,review\n1,\xE7\xBE\x8E\xE5\xA5\xBD\n0,\xE7\x81\xBE\xE9\x9A\xBE\n1,x\n");  // 美好, 灾难
  const CapturedRun all =
      run_tool({"--dictionary", folder.file("words.txt"), folder.file("set.csv")}, folder.path());
  ASSERT_EQ(all.exitCode, 0) << all.output;
  EXPECT_NE(all.output.find("set.csv: 3 texts (2 positive, 1 negative), 2 scored"), std::string::npos)
      << all.output;
  EXPECT_NE(all.output.find("dictionary " + folder.file("words.txt") + ": 2 words"), std::string::npos);
  // Only 灾难 falls into the negative label, so the share is 1 of 3. It is printed as 0.3333, and
  // the tolerance covers that rounding.
  EXPECT_NEAR(figure(all.output, "set.csv", "labelled_negative"), 1.0 / 3, 1e-4);  // 灾难 at -0.8
  const CapturedRun even = run_tool(
      {"--dictionary", folder.file("words.txt"), "--rows", "even", folder.file("set.csv")}, folder.path());
  ASSERT_EQ(even.exitCode, 0) << even.output;
  // Rows are counted from 1 without the heading, so even picks the second record alone, 灾难.
  // Counting file lines instead would give two texts.
  EXPECT_NE(even.output.find("set.csv (even rows): 1 texts (0 positive, 1 negative), 1 scored"),
            std::string::npos)
      << even.output;
}

TEST(SentimentEvalProgram, WrongUsageAndBadInputGiveClearMessagesAndExitCodes) {
  TempProgramFolder folder;
  folder.write("bad.csv", "label,review\n5,x\n");
  folder.write_gbk("words.txt", "美好\t0.5\n");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  };
  // Exit code 2 stands for wrong usage and 1 for files that cannot be read or parsed. x.csv is
  // never written, so the usage cases show that arguments are judged before files are opened, and
  // the --program-folder case that the dictionary is loaded before the CSV.
  const std::vector<Case> cases = {
      {{}, 2, "no labelled CSV file given"},
      {{"--rows", "some", "x.csv"}, 2, "--rows takes all, odd or even"},
      {{"--min-coverage", "high", "x.csv"}, 2, "--min-coverage: \"high\" is not a number"},
      {{"--bogus", "1", "x.csv"}, 2, "unknown option --bogus"},
      {{"--min-coverage"}, 2, "--min-coverage needs a value"},
      {{"--dictionary", "a", "--program-folder", "b", "x.csv"},
       2,
       "give either --program-folder or --dictionary"},
      {{"--program-folder", folder.path(), "x.csv"}, 1, "cannot read the dictionary"},
      {{"--dictionary", folder.file("words.txt"), folder.file("absent.csv")}, 1, "cannot read"},
      {{"--dictionary", folder.file("words.txt"), folder.file("bad.csv")},
       1,
       "line 2: label \"5\" is not 0 or 1"},
  };
  for (const Case& c : cases) {
    const CapturedRun run = run_tool(c.args, folder.path());
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
  }
  const CapturedRun help = run_tool({"--help"}, folder.path());
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("usage: lorvik-sentiment-eval"), std::string::npos);
}

}  // namespace
}  // namespace lorvik::sentiment_eval
