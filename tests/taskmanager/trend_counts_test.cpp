// The chart's counting on its own: where an item falls among the 30 days by its first search,
// which class its label and scoring words give it, and the share of negative items.
#include <QTest>

#include "qtest_registry.h"
#include "trend_counts.h"

namespace lorvik::taskmanager {

namespace {

store::StoredItem stored(const std::string& firstSearch, const std::string& label, int scoreWords) {
  store::StoredItem s;
  s.firstSearch = firstSearch;
  s.lastSearch = firstSearch;
  s.item.label = label;
  s.item.scoreWords = scoreWords;
  return s;
}

}  // namespace

class TestTrendCounts : public QObject {
  Q_OBJECT
 private slots:
  void itemsFallOnTheDayTheyWereFirstCollected();
  void shareOfNegativeItems();
};

void TestTrendCounts::itemsFallOnTheDayTheyWereFirstCollected() {
  const QDate last(2026, 3, 1);  // the window runs from 2026-01-31 over a short February
  QCOMPARE(trend_query(QStringLiteral("任务"), last).firstSeenSince, std::string("2026-01-31 00:00:00"));
  QCOMPARE(trend_query(QStringLiteral("任务"), last).taskName, std::string("任务"));
  const struct {
    const char* firstSearch;
    const char* label;
    int scoreWords;
    int dayIndex;  // -1: left out
    int DayCounts::*field;
  } cases[] = {
      {"2026-01-31 00:00:00", "中性", 1, 0, &DayCounts::neutral},
      {"2026-01-30 23:59:59", "负面", 2, -1, nullptr},  // the day before the window
      {"2026-02-28 12:00:00", "负面", 2, 28, &DayCounts::negative},
      {"2026-03-01 23:59:59", "正面", 3, 29, &DayCounts::positive},
      {"2026-03-02 00:00:00", "正面", 3, -1, nullptr},  // a clock ahead: after the last day
      {"2026-02-10 08:00:00", "正面", 0, 10, &DayCounts::unscored},
      {"2026-02-10 09:00:00", "负面", 0, 10, &DayCounts::unscored},  // no word scored it: apart
      {"2026-02-11 09:00:00", "其他", 1, 11, &DayCounts::other},
      {"", "负面", 1, -1, nullptr},  // no time
  };
  for (const auto& c : cases) {
    const Trend trend = count_trend({stored(c.firstSearch, c.label, c.scoreWords)}, last);
    QCOMPARE(int(trend.days.size()), kTrendDays);
    QCOMPARE(trend.days.front().day, QDate(2026, 1, 31));
    QCOMPARE(trend.days.back().day, last);
    QVERIFY2(trend.total() == (c.dayIndex < 0 ? 0 : 1), c.firstSearch);
    if (c.dayIndex < 0) continue;
    const DayCounts& d = trend.days[size_t(c.dayIndex)];
    QVERIFY2(d.*c.field == 1 && d.total() == 1, c.firstSearch);
  }
}

void TestTrendCounts::shareOfNegativeItems() {
  const QDate last(2026, 12, 31);
  QCOMPARE(count_trend({}, last).negative_share(), 0.0);
  const Trend trend =
      count_trend({stored("2026-12-31 10:00:00", "负面", 1), stored("2026-12-30 10:00:00", "负面", 2),
                   stored("2026-12-30 11:00:00", "中性", 1), stored("2026-12-29 10:00:00", "正面", 0),
                   stored("2026-11-01 10:00:00", "负面", 1)},
                  last);
  QCOMPARE(trend.total(), 4);
  QCOMPARE(trend.negative(), 2);
  QCOMPARE(trend.negative_share(), 0.5);
}

LORVIK_QTEST(TestTrendCounts)

}  // namespace lorvik::taskmanager

#include "trend_counts_test.moc"
