// The result store of one member engine within one task: collected pages, the items cut out of
// them (one string per field rule), and what later stages attach to each item.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lorvik::collector {

constexpr int kFieldLengthLimitCount = 8;

struct SingleEngineResult {
  int engineIndex = 0;             // slot number of the engine in the engine table
  std::vector<std::string> pages;  // collected result pages, GBK
  std::vector<int> pageSiteIndex;  // per page: site-list index of its "site:" query, 0 = none
  int pageCount = 0;
  int pageCapacity = 0;
  int itemCapacity = 0;  // maxruleresultcount
  int itemCount = 0;

  // Per item; an item without a field array has an empty vector.
  std::vector<std::vector<std::string>> items;
  std::vector<std::string> mainTexts;
  std::vector<std::string> auxiliaryTexts;
  std::vector<int16_t> skipFlags;  // 1 = duplicate or otherwise not to be output
  std::vector<double> scores;
  std::vector<int> scoreWords;  // dictionary words behind the score; 0 = unscored
  std::vector<int> ranks;
  std::vector<std::string> labels;  // empty = no label yet
  std::vector<int> siteCategory;
  std::vector<int> siteWeight;
  std::vector<char> hasSameNewsList;  // item carries a same-news (repost) list

  std::array<int, kFieldLengthLimitCount> fieldLengthLimits{500, 2000, 3000, 100, 200, 500, 50, 50};
};

}  // namespace lorvik::collector
