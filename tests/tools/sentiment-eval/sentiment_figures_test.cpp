/*
 * Adds label and score pairs to a SentimentFigures and checks the counts, the shares made from
 * them and the printed text. add keeps only running counts, and each share is worked out from
 * these when it is asked for. A score of exactly 0 means that no word was found: such a text is
 * unscored but still falls under the positive label.
 */
#include "sentiment_figures.h"

#include <gtest/gtest.h>

namespace lorvik::sentiment_eval {
namespace {

TEST(SentimentFigures, CountsByTheReportLabelBoundaries) {
  SentimentFigures f;
  f.add(1, 0.5);    // positive, right sign, "正面"
  f.add(1, 0.0);    // positive, unscored ("正面")
  f.add(1, -0.7);   // positive labelled "负面" (the boundary belongs to "负面")
  f.add(0, -0.69);  // negative, right sign, "中性"
  f.add(0, 0.0);    // negative, unscored: "正面"
  f.add(0, 0.2);    // negative, wrong sign, "正面"
  f.add(0, -1.0);   // negative, "负面"
  EXPECT_EQ(f.texts, 7);
  EXPECT_EQ(f.positiveTexts, 3);
  EXPECT_EQ(f.negativeTexts, 4);
  EXPECT_EQ(f.scored, 5);
  EXPECT_EQ(f.signRight, 3);
  EXPECT_EQ(f.negativeAsPositive, 2);
  EXPECT_EQ(f.labelledNegative, 2);
  EXPECT_EQ(f.positiveAsNegative, 1);
  // Each share has its own base: coverage is over all 7 texts, sign_right over the 5 scored,
  // negative_as_positive over the 4 negative texts and positive_as_negative over the 3 positive
  // ones.
  EXPECT_DOUBLE_EQ(f.coverage(), 5.0 / 7);
  EXPECT_DOUBLE_EQ(f.sign_right(), 3.0 / 5);
  EXPECT_DOUBLE_EQ(f.negative_as_positive(), 0.5);
  EXPECT_DOUBLE_EQ(f.labelled_negative(), 2.0 / 7);
  EXPECT_DOUBLE_EQ(f.positive_as_negative(), 1.0 / 3);
}

// With no texts each of these bases is 0, and a plain floating-point 0/0 would give NaN.
TEST(SentimentFigures, AnEmptySetGivesZerosNotNaN) {
  const SentimentFigures f;
  EXPECT_EQ(f.coverage(), 0.0);
  EXPECT_EQ(f.sign_right(), 0.0);
  EXPECT_EQ(f.negative_as_positive(), 0.0);
  EXPECT_EQ(f.positive_as_negative(), 0.0);
}

TEST(SentimentFigures, PrintedFormNamesEveryFigure) {
  SentimentFigures f;
  f.add(1, 0.5);
  f.add(0, 0.0);
  // Names and values are separated by a tab and shares have four decimals; the tests of the built
  // program search for this form.
  EXPECT_EQ(format_figures("set.csv", f),
            "set.csv: 2 texts (1 positive, 1 negative), 1 scored\n"
            "coverage\t0.5000\n"
            "sign_right_where_scored\t1.0000\n"
            "negative_labelled_positive\t1.0000\n"
            "labelled_negative\t0.0000\n"
            "positive_labelled_negative\t0.0000\n");
}

}  // namespace
}  // namespace lorvik::sentiment_eval
