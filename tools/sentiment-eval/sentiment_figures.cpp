// Tallies and the printed form of the sentiment figures.
#include "sentiment_figures.h"

#include <cstdio>

namespace lorvik::sentiment_eval {

namespace {

// An empty group gives 0 rather than a division by zero, so a set without texts misses any minimum
// above 0 but meets the maximums.
double share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0.0; }

std::string line(const char* name, double value) {
  char number[32];
  std::snprintf(number, sizeof number, "%.4f", value);
  return std::string(name) + "\t" + number + "\n";
}

}  // namespace

// Any label other than 1 counts as negative. A negative text scored -0.3 is scored with the right
// sign, yet is neither labelled negative nor counted as positive, as -0.3 lies between the two
// label bounds.
void SentimentFigures::add(int label, double score) {
  ++texts;
  const bool positive = label == 1;
  ++(positive ? positiveTexts : negativeTexts);
  if (score != 0.0) {
    ++scored;
    if (positive ? score > 0.0 : score < 0.0) ++signRight;
  }
  const bool reportedNegative = score <= kNegativeLabelScore;
  if (reportedNegative) ++labelledNegative;
  // Zero counts here: a negative text with score 0 is not in scored but does raise
  // negativeAsPositive.
  if (!positive && score >= 0.0) ++negativeAsPositive;
  if (positive && reportedNegative) ++positiveAsNegative;
}

double SentimentFigures::coverage() const { return share(scored, texts); }
// Divides by the scored texts, not all texts: 10 texts with 8 scored and 6 of the right sign give
// 0.75.
double SentimentFigures::sign_right() const { return share(signRight, scored); }
double SentimentFigures::negative_as_positive() const { return share(negativeAsPositive, negativeTexts); }
double SentimentFigures::labelled_negative() const { return share(labelledNegative, texts); }
double SentimentFigures::positive_as_negative() const { return share(positiveAsNegative, positiveTexts); }

// Prints raw counts first, so a share resting on few texts can be recognised.
std::string format_figures(const std::string& setName, const SentimentFigures& figures) {
  std::string out = setName + ": " + std::to_string(figures.texts) + " texts (" +
                    std::to_string(figures.positiveTexts) + " positive, " +
                    std::to_string(figures.negativeTexts) + " negative), " + std::to_string(figures.scored) +
                    " scored\n";
  out += line("coverage", figures.coverage());
  out += line("sign_right_where_scored", figures.sign_right());
  out += line("negative_labelled_positive", figures.negative_as_positive());
  out += line("labelled_negative", figures.labelled_negative());
  out += line("positive_labelled_negative", figures.positive_as_negative());
  return out;
}

}  // namespace lorvik::sentiment_eval
