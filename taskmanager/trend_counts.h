// The counts behind the trend chart: one task's items per day over the last days, by the day
// each was first collected, split into 正面, 中性, 负面 and 未判定 (no sentiment word scored it),
// and the share of negative items.
#pragma once

#include <QDate>
#include <QString>

#include <vector>

#include "store/store_records.h"

namespace lorvik::taskmanager {

inline constexpr int kTrendDays = 30;

struct DayCounts {
  QDate day;
  int positive = 0;
  int neutral = 0;
  int negative = 0;
  int unscored = 0;
  int other = 0;  // labels the store should not hold; counted in the total only
  int total() const { return positive + neutral + negative + unscored + other; }
};

struct Trend {
  std::vector<DayCounts> days;  // oldest first, one per day, days without items included
  int total() const;
  int negative() const;
  // Negative items among all items of the days, 0 to 1; 0 without items.
  double negative_share() const;
};

// The store query for the task's items first collected on lastDay or the days - 1 before it.
store::ItemQuery trend_query(const QString& task, const QDate& lastDay, int days = kTrendDays);
// Counts the items per day; items first collected outside the days are left out.
Trend count_trend(const std::vector<store::StoredItem>& items, const QDate& lastDay, int days = kTrendDays);

}  // namespace lorvik::taskmanager
