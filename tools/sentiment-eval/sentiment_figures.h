// The figures that say how far the sentiment labels of a labelled set can be trusted, from the
// judged score of every text and the label "正面" (score >= 0), "中性" or "负面" (score <= -0.7)
// that the report gives it.
#pragma once

#include <string>

namespace lorvik::sentiment_eval {

// The report's label boundary for "负面".
constexpr double kNegativeLabelScore = -0.7;

struct SentimentFigures {
  int texts = 0;
  int positiveTexts = 0;
  int negativeTexts = 0;
  int scored = 0;              // texts with a score other than 0 (some dictionary word found)
  int signRight = 0;           // scored texts whose score has the sign of their label
  int negativeAsPositive = 0;  // negative texts labelled "正面"
  int labelledNegative = 0;    // texts labelled "负面"
  int positiveAsNegative = 0;  // positive texts labelled "负面"

  void add(int label, double score);

  double coverage() const;
  double sign_right() const;            // of the scored texts
  double negative_as_positive() const;  // of the negative texts
  double labelled_negative() const;     // of all texts
  double positive_as_negative() const;  // of the positive texts
};

// The figures as printed by the tool: one "name<TAB>value" line each, after a line that names
// the set and its size.
std::string format_figures(const std::string& setName, const SentimentFigures& figures);

}  // namespace lorvik::sentiment_eval
