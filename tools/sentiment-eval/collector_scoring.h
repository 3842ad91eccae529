// Scoring texts exactly as the collector judges a result item: the sentiment dictionary is loaded
// by the collector's own loader (from the program folder's scrambled file, unscrambled in memory,
// or from a plain GBK word list), and every text is judged as an item whose title and summary are
// the text (its main text is then the summary, as for an item whose page is not fetched).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace lorvik::sentiment_eval {

class CollectorScorer {
 public:
  CollectorScorer();
  ~CollectorScorer();
  CollectorScorer(const CollectorScorer&) = delete;
  CollectorScorer& operator=(const CollectorScorer&) = delete;

  // Loads the scrambled dictionary (catetorydicaes.txt) or, with scrambled false, a plain one.
  // Returns false with a message when the file cannot be read or holds no word line.
  bool load(const std::string& path, bool scrambled, std::string& error);
  int word_count() const;

  // The judged scores (-1..1) of the UTF-8 texts, in their order.
  std::vector<double> score(const std::vector<std::string>& utf8Texts) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace lorvik::sentiment_eval
