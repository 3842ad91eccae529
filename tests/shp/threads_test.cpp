// Handles are independent: two threads extracting different pages at once get exactly
// what one thread gets. Run under the sanitizer build, this also checks the one-time
// set-up of the constant tables.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "page_fixtures.h"

namespace lorvik::shp {
namespace {

std::vector<std::string> pages() {
  std::vector<std::string> result;
  for (const std::string& page : fixture_pages()) {
    result.push_back(read_file(pages_folder() / (page + ".gbk.html")));
  }
  // Made-up pages too, so that the test has work where the recorded pages are absent.
  for (int i = 0; i < 8; ++i) {
    std::string page = "<html><head><title>Page " + std::to_string(i) + "</title></head><body>";
    for (int k = 0; k < 30; ++k) {
      page += "<p><a href=\"/" + std::to_string(k) + "\">menu &amp; link " + std::to_string(k) + "</a></p>";
      page += "<p>Paragraph " + std::to_string(i * 100 + k) + " of the story, 2011-0" +
              std::to_string(1 + i) + "-1" + std::to_string(k % 10) + " 10:2" + std::to_string(k % 10) +
              "&nbsp;text.</p>";
    }
    result.push_back(page + "</body></html>");
  }
  return result;
}

TEST(Threads, TwoThreadsGiveTheResultsOfOne) {
  const std::vector<std::string> all = pages();
  std::vector<Extraction> expected;
  for (const std::string& page : all) expected.push_back(extract_page(page));

  std::vector<Extraction> results(all.size());
  // Thread one takes the pages from the front, thread two from the back.
  std::thread first([&] {
    for (size_t i = 0; i < all.size(); i += 2) results[i] = extract_page(all[i]);
  });
  std::thread second([&] {
    for (size_t i = all.size(); i-- > 0;) {
      if (i % 2 == 1) results[i] = extract_page(all[i]);
    }
  });
  first.join();
  second.join();
  for (size_t i = 0; i < all.size(); ++i) {
    EXPECT_EQ(results[i].body, expected[i].body) << "page " << i;
    EXPECT_EQ(results[i].title, expected[i].title) << "page " << i;
    EXPECT_EQ(results[i].seconds, expected[i].seconds) << "page " << i;
  }
}

}  // namespace
}  // namespace lorvik::shp
