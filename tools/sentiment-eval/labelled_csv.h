// Reading of a labelled text set: a CSV file of "label,text" records (UTF-8, fields quoted as
// spreadsheets write them: "..." with "" for a quote, line breaks allowed inside quotes), label 1
// for a positive text and 0 for a negative one. A first record whose label is not a number is the
// column head and is passed over.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lorvik::sentiment_eval {

struct LabelledText {
  int label = 0;     // 1 positive, 0 negative
  std::string text;  // UTF-8
  int line = 0;      // line of the file where the record starts
};

// Parses the whole file content. A record with more than two fields (commas outside quotes in the
// text) keeps the rest joined with commas. Returns false with a message naming the line for a
// label other than 0 or 1, a record without a text or an unclosed quote.
bool parse_labelled_csv(std::string_view content, std::vector<LabelledText>& out, std::string& error);

}  // namespace lorvik::sentiment_eval
