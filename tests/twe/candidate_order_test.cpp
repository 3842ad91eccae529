// Ranking of keyword candidates: the shortcuts for lists already in order must give exactly what
// the stable sort of the whole list gives, also where the 1e-11 tolerance is not transitive.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "candidate_order.h"
#include "keyword_extractor.h"

namespace lorvik::twe {

namespace {

// Candidates whose text names their place in the input, so that two orders can be compared.
struct Table {
  std::vector<std::string> names;
  std::vector<RankedCandidate> candidates;
};

Table make_table(const std::vector<std::pair<double, int32_t>>& rows) {
  Table t;
  t.names.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) t.names.push_back("c" + std::to_string(i));
  for (size_t i = 0; i < rows.size(); ++i) {
    t.candidates.push_back(
        {t.names[i].data(), static_cast<uint32_t>(t.names[i].size()), rows[i].second, rows[i].first, false});
  }
  return t;
}

std::vector<std::string> order_of(const std::vector<RankedCandidate>& candidates) {
  std::vector<std::string> order;
  for (const RankedCandidate& c : candidates) order.emplace_back(c.view());
  return order;
}

std::vector<RankedCandidate> stable_sorted(std::vector<RankedCandidate> candidates) {
  std::stable_sort(candidates.begin(), candidates.end(), ranked_before);
  return candidates;
}

// Weights on a grid of 1e-11-sized steps around a few values: neighbours within the tolerance,
// pairs just outside it, exact ties with different counts.
std::vector<std::pair<double, int32_t>> random_rows(std::mt19937& random, size_t count, bool nearTies) {
  const double offsets[] = {0.0, 4e-12, 9e-12, 1.2e-11, 1.9e-11, 2.5e-11};
  std::uniform_int_distribution<int> base(0, 6);
  std::uniform_int_distribution<int> offset(0, 5);
  std::uniform_int_distribution<int> occurrences(1, 4);
  std::vector<std::pair<double, int32_t>> rows;
  for (size_t i = 0; i < count; ++i) {
    double weight = 1.0 + 0.25 * base(random);
    if (nearTies) weight += offsets[offset(random)];
    rows.push_back({weight, occurrences(random)});
  }
  return rows;
}

}  // namespace

TEST(CandidateRanking, PlainOrderNeedsOrderAndWeightsApartOrEqual) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    std::vector<std::pair<double, int32_t>> rows;
    bool plain;
  } cases[] = {
      {"empty", {}, true},
      {"one", {{0.5, 1}}, true},
      {"descending, far apart", {{3.0, 1}, {2.0, 5}, {1.0, 2}}, true},
      {"equal weights, more occurrences first", {{2.0, 3}, {2.0, 3}, {2.0, 1}}, true},
      {"equal weights, fewer occurrences first", {{2.0, 1}, {2.0, 3}}, false},
      {"ascending", {{1.0, 1}, {2.0, 1}}, false},
      {"exactly the tolerance apart", {{1.0 + 1e-11, 1}, {1.0, 9}}, true},
      {"closer than the tolerance", {{1.0 + 5e-12, 1}, {1.0, 9}}, false},
      {"not a number", {{2.0, 1}, {nan, 1}}, false},
      {"infinite", {{inf, 1}, {2.0, 1}}, false},
  };
  for (const Case& c : cases) {
    const Table t = make_table(c.rows);
    EXPECT_EQ(in_plain_order(t.candidates), c.plain) << c.what;
  }
}

TEST(CandidateRanking, SortGivesTheStableSortOfTheWholeList) {
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    const bool nearTies = round % 2 == 1;
    Table t = make_table(random_rows(random, 1 + round % 40, nearTies));
    const std::vector<RankedCandidate> expected = stable_sorted(t.candidates);
    sort_ranked(t.candidates);
    ASSERT_EQ(order_of(t.candidates), order_of(expected)) << "round " << round;
    // Sorting what the sort left is what the stable sort of that gives, too.
    const std::vector<RankedCandidate> again = stable_sorted(t.candidates);
    sort_ranked(t.candidates);
    ASSERT_EQ(order_of(t.candidates), order_of(again)) << "round " << round;
  }
}

TEST(CandidateRanking, AppendingGivesTheStableSortOfBothParts) {
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    const bool nearTies = round % 3 == 2;
    std::vector<std::pair<double, int32_t>> rows = random_rows(random, 1 + round % 30, nearTies);
    const size_t tailSize = static_cast<size_t>(round % 6);  // no tail at all included
    const std::vector<std::pair<double, int32_t>> tailRows = random_rows(random, tailSize, nearTies);
    rows.insert(rows.end(), tailRows.begin(), tailRows.end());
    Table t = make_table(rows);
    std::vector<RankedCandidate> head(t.candidates.begin(), t.candidates.end() - static_cast<long>(tailSize));
    std::vector<RankedCandidate> tail(t.candidates.end() - static_cast<long>(tailSize), t.candidates.end());
    std::stable_sort(head.begin(), head.end(), ranked_before);  // as the words arrive

    std::vector<RankedCandidate> expected = head;
    expected.insert(expected.end(), tail.begin(), tail.end());
    expected = stable_sorted(expected);
    append_ranked(head, tail);
    ASSERT_EQ(order_of(head), order_of(expected)) << "round " << round;
  }
}

TEST(CandidateRanking, MergeLeavesTheLongerTextWithTheBetterWeight) {
  // The same case through the ranked records as through the candidates of the public function.
  const std::string china = "\xD6\xD0\xB9\xFA", beijing = "\xB1\xB1\xBE\xA9",
                    chinese = "\xD6\xD0\xB9\xFA\xC8\xCB";
  std::vector<RankedCandidate> ranked = {{china.data(), 4, 7, 3.0, false},
                                         {beijing.data(), 4, 2, 2.0, false},
                                         {chinese.data(), 6, 1, 1.0, false}};
  merge_ranked(ranked, KeywordExtractor::kMergeLeaders, 0.7);
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_EQ(ranked[0].view(), chinese);
  EXPECT_EQ(ranked[0].weight, 3.0);
  EXPECT_EQ(ranked[0].occurrences, 1);
  EXPECT_FALSE(ranked[0].merged);
  EXPECT_EQ(ranked[1].view(), beijing);
  EXPECT_EQ(ranked[2].view(), china);
  EXPECT_TRUE(ranked[2].merged);
  // Only the leaders take others in: with none, nothing merges.
  std::vector<RankedCandidate> none = {{china.data(), 4, 7, 3.0, false}, {chinese.data(), 6, 1, 1.0, false}};
  merge_ranked(none, 0, 0.7);
  EXPECT_FALSE(none[0].merged || none[1].merged);
  // A negative threshold counts texts without a common character as contained as well.
  std::vector<RankedCandidate> any = {{beijing.data(), 4, 2, 2.0, false}, {china.data(), 4, 7, 1.0, false}};
  merge_ranked(any, KeywordExtractor::kMergeLeaders, -0.5);
  EXPECT_FALSE(any[0].merged);
  EXPECT_TRUE(any[1].merged);
}

TEST(keyword_weight, PartsWorkedOutBeforeGiveTheSameBits) {
  const int64_t totals[] = {0, 1088899, 25000000, INT64_MAX - 1};
  for (const int64_t total : totals) {
    for (int64_t df = -2; df < 5000; df += 7) {
      const double quotientLog = quotient_log(total, df);
      for (uint32_t tf : {0u, 1u, 2u, 5u, 63u, 64u, 1000u}) {
        const double countLog = std::log(static_cast<double>(tf) + 1.0);
        for (uint32_t tokens : {0u, 1u, 700u}) {
          const uint32_t position = tokens / 2;
          ASSERT_EQ(keyword_weight_from_logs(quotientLog, countLog, tokens, position),
                    keyword_weight(total, df, tf, tokens, position))
              << total << " " << df << " " << tf << " " << tokens;
        }
      }
    }
  }
}

}  // namespace lorvik::twe
