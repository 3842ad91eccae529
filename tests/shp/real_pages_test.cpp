// Extraction quality on recorded Chinese news pages against their true title, time and
// body. The floors below were measured with this library; a change that extracts worse
// on any page fails here.
#include <gtest/gtest.h>

#include <ctime>
#include <iomanip>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "local_time_text.h"
#include "page_fixtures.h"
#include "test_encoding.h"

namespace lorvik::shp {
namespace {

struct Floor {
  double bodyF1;     // character overlap (F1) with the true body, at least
  bool timeMatches;  // the publish time (or day, where only the day is known) equals the truth
  bool titleFound;   // a title was extracted that contains the true one (pages with a known title)
};

// Measured figures, rounded down to two decimals.
const std::map<std::string, Floor> kFloors = {
#include "real_page_floors.inc"
};

bool is_blank(char32_t c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x3000 || c == 0xA0;
}

// Character counts of a UTF-8 text without white space.
std::map<char32_t, int> character_counts(const std::string& text) {
  std::map<char32_t, int> counts;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t width = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = lead < 0x80 ? lead : lead & (0xFF >> (width + 1));
    for (size_t k = 1; k < width && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    i += width;
    if (!is_blank(c)) ++counts[c];
  }
  return counts;
}

double overlap_f1(const std::string& found, const std::string& truth) {
  const auto a = character_counts(found);
  const auto b = character_counts(truth);
  long common = 0, sizeA = 0, sizeB = 0;
  for (const auto& [c, n] : a) sizeA += n;
  for (const auto& [c, n] : b) {
    sizeB += n;
    auto it = a.find(c);
    if (it != a.end()) common += std::min(n, it->second);
  }
  if (common == 0) return 0.0;
  const double precision = static_cast<double>(common) / static_cast<double>(sizeA);
  const double recall = static_cast<double>(common) / static_cast<double>(sizeB);
  return 2 * precision * recall / (precision + recall);
}

TEST(RealPages, ExtractionStaysAtLeastAsGoodAsMeasured) {
  LORVIK_REQUIRE_FIXTURES("pages");
  const auto pages = fixture_pages();
  ASSERT_FALSE(pages.empty()) << "no recorded page with its true values in " << pages_folder();

  double sumF1 = 0;
  int timesRight = 0, timesKnown = 0;
  for (const std::string& page : pages) {
    const auto truth = nlohmann::json::parse(read_file(pages_folder() / (page + ".json")));
    const auto result = extract_page(read_file(pages_folder() / (page + ".gbk.html")));
    const double f1 = overlap_f1(to_utf8(result.body), truth.value("body", ""));
    const std::string found = time_text(result.seconds);

    bool timeMatches = false;
    if (truth.contains("publish_time") && truth["publish_time"].is_string()) {
      timeMatches = found == truth["publish_time"].get<std::string>();
    } else if (truth.contains("publish_date") && truth["publish_date"].is_string()) {
      timeMatches = found.rfind(truth["publish_date"].get<std::string>(), 0) == 0;
    }
    const bool timeKnown = truth.contains("publish_date") && truth["publish_date"].is_string();
    bool titleFound = false;
    if (truth.contains("title") && truth["title"].is_string()) {
      titleFound = to_utf8(result.title).find(truth["title"].get<std::string>()) != std::string::npos;
    }
    sumF1 += f1;
    timesKnown += timeKnown ? 1 : 0;
    timesRight += timeMatches ? 1 : 0;
    std::cout << "  {\"" << page << "\", {" << std::fixed << std::setprecision(2)
              << (static_cast<int>(f1 * 100) / 100.0) << ", " << (timeMatches ? "true" : "false") << ", "
              << (titleFound ? "true" : "false") << "}},"
              << "  // time " << found << "\n";

    auto floor = kFloors.find(page);
    if (floor == kFloors.end()) {
      ADD_FAILURE() << "page " << page << " has no recorded floor";
      continue;
    }
    EXPECT_GE(f1 + 1e-9, floor->second.bodyF1) << "page " << page << ": body overlap fell";
    if (floor->second.timeMatches) {
      EXPECT_TRUE(timeMatches) << "page " << page << ": time " << found;
    }
    if (floor->second.titleFound) {
      EXPECT_TRUE(titleFound) << "page " << page << ": title " << to_utf8(result.title);
    }
  }
  std::cout << "pages " << pages.size() << ", mean body F1 " << sumF1 / static_cast<double>(pages.size())
            << ", time right " << timesRight << " of " << timesKnown << " with a known day\n";
}

}  // namespace
}  // namespace lorvik::shp
