/*
 * Turns the stored items of one task into one row of counts per day and sums the rows up.
 * trend_query and count_trend work out the first day in the same way, so both need the same
 * lastDay and number of days.
 */
#include "trend_counts.h"

#include "results_filter.h"

namespace lorvik::taskmanager {

int Trend::total() const {
  int sum = 0;
  for (const DayCounts& d : days) sum += d.total();
  return sum;
}

int Trend::negative() const {
  int sum = 0;
  for (const DayCounts& d : days) sum += d.negative;
  return sum;
}

double Trend::negative_share() const {
  const int all = total();
  return all == 0 ? 0.0 : static_cast<double>(negative()) / all;
}

store::ItemQuery trend_query(const QString& task, const QDate& lastDay, int days) {
  store::ItemQuery query;
  query.taskName = task.toStdString();
  query.firstSeenSince =
      lastDay.addDays(1 - days).toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 00:00:00";
  return query;
}

Trend count_trend(const std::vector<store::StoredItem>& items, const QDate& lastDay, int days) {
  Trend trend;
  const QDate firstDay = lastDay.addDays(1 - days);
  for (int i = 0; i < days; ++i) trend.days.push_back(DayCounts{firstDay.addDays(i)});
  for (const store::StoredItem& item : items) {
    // Only the date part is parsed; a shorter or malformed text gives an invalid date and the item
    // is skipped.
    const QDate day = QDate::fromString(QString::fromStdString(item.firstSearch.substr(0, 10)),
                                        QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid() || day < firstDay || day > lastDay) continue;
    // The range check above keeps this index between 0 and days - 1.
    DayCounts& counts = trend.days[static_cast<size_t>(firstDay.daysTo(day))];
    switch (label_class(item.item)) {
      case LabelClass::Positive:
        ++counts.positive;
        break;
      case LabelClass::Neutral:
        ++counts.neutral;
        break;
      case LabelClass::Negative:
        ++counts.negative;
        break;
      case LabelClass::Unscored:
        ++counts.unscored;
        break;
      case LabelClass::Other:
        ++counts.other;
        break;
    }
  }
  return trend;
}

}  // namespace lorvik::taskmanager
