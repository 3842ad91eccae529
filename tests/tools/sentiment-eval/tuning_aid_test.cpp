// The tuning aid of the word lists (data/sentiment/tune_weights.py) scores the labelled sets in
// Python; its figures are what weights are chosen by, so they must be the ones the collector's own
// code gives through lorvik-sentiment-eval, set by set.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "fixtures_dir.h"
#include "program_folder.h"
#include "run_capture.h"

namespace lorvik::sentiment_eval {
namespace {

using namespace lorvik::test;

const char* const kPython = "/usr/bin/python3";

struct Figures {
  double coverage = -1, signRight = -1, negativeAsPositive = -1, labelledNegative = -1,
         positiveAsNegative = -1;
};

// The aid's line of one set: "hotel_odd  1942 coverage 0.975  sign 0.840  neg->正面 0.111 ...".
Figures aid_figures(const std::string& output, const std::string& set) {
  const std::regex line("(?:^|\\n)" + set +
                        " +\\d+ coverage ([0-9.]+) +sign ([0-9.]+) +neg->正面 ([0-9.]+) +负面 ([0-9.]+) +"
                        "pos->负面 ([0-9.]+)");
  std::smatch m;
  Figures f;
  if (std::regex_search(output, m, line)) {
    f = {std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5])};
  }
  return f;
}

// The tool's figures: one "name<TAB>value" line each.
Figures tool_figures(const std::string& output) {
  auto value = [&](const std::string& name) {
    std::smatch m;
    return std::regex_search(output, m, std::regex("(?:^|\\n)" + name + "\\t([0-9.]+)")) ? std::stod(m[1])
                                                                                         : -2.0;
  };
  return {value("coverage"), value("sign_right_where_scored"), value("negative_labelled_positive"),
          value("labelled_negative"), value("positive_labelled_negative")};
}

TEST(TuningAid, GivesTheFiguresOfTheCollectorsOwnScoringOnEverySet) {
  LORVIK_REQUIRE_FIXTURES("sentiment");
  if (!std::filesystem::exists(kPython)) GTEST_SKIP() << kPython << " is not installed";
  const std::string sets = fixtures_subdir("sentiment").string();
  TempProgramFolder folder;
  const CapturedRun aid =
      run_and_capture({kPython, std::string(LORVIK_SOURCE_DIR) + "/data/sentiment/tune_weights.py", "--sets",
                       sets, "figures"},
                      folder.path(), 120);
  ASSERT_EQ(aid.exitCode, 0) << aid.output;

  struct Set {
    const char* aidName;
    const char* file;
    const char* rows;
  };
  for (const Set& s :
       {Set{"hotel", "hotel_reviews.csv", "all"}, Set{"hotel_odd", "hotel_reviews.csv", "odd"},
        Set{"hotel_even", "hotel_reviews.csv", "even"}, Set{"delivery", "delivery_reviews.csv", "all"}}) {
    const CapturedRun tool = run_and_capture(
        {built_program_folder() + "/lorvik-sentiment-eval", "--rows", s.rows, sets + "/" + s.file},
        folder.path(), 120);
    ASSERT_EQ(tool.exitCode, 0) << tool.output;
    const Figures a = aid_figures(aid.output, s.aidName);
    const Figures t = tool_figures(tool.output);
    ASSERT_GE(a.coverage, 0) << s.aidName << " missing from:\n" << aid.output;
    // The aid prints three decimals, the tool four.
    EXPECT_NEAR(a.coverage, t.coverage, 0.0006) << s.aidName;
    EXPECT_NEAR(a.signRight, t.signRight, 0.0006) << s.aidName;
    EXPECT_NEAR(a.negativeAsPositive, t.negativeAsPositive, 0.0006) << s.aidName;
    EXPECT_NEAR(a.labelledNegative, t.labelledNegative, 0.0006) << s.aidName;
    EXPECT_NEAR(a.positiveAsNegative, t.positiveAsNegative, 0.0006) << s.aidName;
  }
}

// The aid's look for listed words read inside other words: 流行 (popular) in 物流|行业 is one; 满意
// inside 不满意 is not (the compound holds it and is weighed for it), nor 发展, which starts a word.
TEST(TuningAid, FindsListedWordsReadInsideOtherWords) {
  if (!std::filesystem::exists(kPython)) GTEST_SKIP() << kPython << " is not installed";
  TempProgramFolder folder;
  std::filesystem::create_directories(folder.file("pages"));
  folder.write("pages/001.json", R"({"title": "物流行业的发展", "body": "顾客很不满意。"})");
  folder.write("trial.txt", "流行\t0.6\n");
  const CapturedRun aid =
      run_and_capture({kPython, std::string(LORVIK_SOURCE_DIR) + "/data/sentiment/tune_weights.py", "--try",
                       folder.file("trial.txt"), "inside", "--pages", folder.file("pages")},
                      folder.path(), 120);
  if (aid.output.find("python3-jieba") != std::string::npos) GTEST_SKIP() << aid.output;
  ASSERT_EQ(aid.exitCode, 0) << aid.output;
  EXPECT_NE(aid.output.find("流行\t+0.60\t1/1\t物流行业的发展"), std::string::npos) << aid.output;
  EXPECT_EQ(aid.output.find("满意\t"), std::string::npos) << aid.output;
  EXPECT_EQ(aid.output.find("发展\t"), std::string::npos) << aid.output;
}

}  // namespace
}  // namespace lorvik::sentiment_eval
