/*
 * Shows the daily counts of one task as stacked bars, with a line for the negative share.
 * showTask, the task box and the button all end in refresh, which reads the store, refills the
 * box, has the items counted into trend_ and calls draw. draw then builds the chart anew from
 * trend_ and the chosen task. The constructor reads nothing, so the chart stays empty until the
 * first refresh.
 */
#include "trend_chart.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QLineSeries>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <memory>

#include "app_text.h"
#include "results_source.h"
#include "store/results_store.h"

namespace lorvik::taskmanager {

namespace {

struct SetLook {
  const char* name;
  QColor colour;
};

// The bar sets in stacking order, bottom first.
const SetLook kSets[] = {
    {"正面", QColor(0x3c, 0xa0, 0x5a)},
    {"中性", QColor(0x8c, 0x9b, 0xab)},
    {"负面", QColor(0xd2, 0x3c, 0x32)},
    {"未判定", QColor(0xe6, 0xc2, 0x5a)},
};

// The numbers follow the order of kSets and must change with it. DayCounts::other has no bar, so
// the stack of a day can be lower than its total().
int value_of(const DayCounts& d, int set) {
  switch (set) {
    case 0:
      return d.positive;
    case 1:
      return d.neutral;
    case 2:
      return d.negative;
    default:
      return d.unscored;
  }
}

}  // namespace

TrendChart::TrendChart(const ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
  setWindowTitle(QStringLiteral("舆情趋势 - ") + apptext::kProductTitle);
  resize(1000, 560);

  taskBox_ = new QComboBox(this);
  taskBox_->setObjectName(QStringLiteral("trendTask"));
  taskBox_->setMinimumContentsLength(16);
  taskBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // activated comes only from a choice by the user, so the setCurrentIndex calls below do not
  // start another read.
  connect(taskBox_, &QComboBox::activated, this, [this] { refresh(lastDay_); });
  auto* refreshButton = new QPushButton(QStringLiteral("刷新"), this);
  refreshButton->setShortcut(QKeySequence(Qt::Key_F5));
  refreshButton->setToolTip(QStringLiteral("重新读取结果库 (F5)"));
  connect(refreshButton, &QPushButton::clicked, this, [this] { refresh(lastDay_); });
  summary_ = new QLabel(this);
  summary_->setObjectName(QStringLiteral("trendSummary"));
  summary_->setWordWrap(true);

  chart_ = new QChart;
  chart_->setAnimationOptions(QChart::NoAnimation);
  chart_->legend()->setAlignment(Qt::AlignBottom);
  view_ = new QChartView(chart_, this);
  view_->setRenderHint(QPainter::Antialiasing);

  auto* top = new QHBoxLayout;
  auto* caption = new QLabel(QStringLiteral("任务(&T)"), this);
  caption->setBuddy(taskBox_);
  top->addWidget(caption);
  top->addWidget(taskBox_);
  top->addWidget(refreshButton);
  top->addWidget(summary_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(view_, 1);
}

bool TrendChart::showTask(const QString& task, const QDate& lastDay, QString* problem) {
  {
    const QSignalBlocker blocker(taskBox_);
    // refresh takes the task from the box, so a name the box does not hold yet must be added first
    // to become the current text.
    if (taskBox_->findText(task) < 0) taskBox_->addItem(task);
    taskBox_->setCurrentIndex(taskBox_->findText(task));
  }
  return refresh(lastDay, problem);
}

bool TrendChart::refresh(const QDate& lastDay, QString* problem) {
  // The date is kept as given, null included, so a window left open past midnight moves on to the
  // new day at the next reading. day is fixed once, so that query and counting agree on the range.
  lastDay_ = lastDay;
  const QDate day = lastDay.isValid() ? lastDay : QDate::currentDate();
  QString failure;
  std::vector<std::string> names;
  std::vector<store::StoredItem> items;
  QString chosen = taskBox_->currentText();
  std::unique_ptr<store::ResultsStore> resultsStore = open_results_store(context_.programDir, &failure);
  if (resultsStore) {
    if (!resultsStore->task_names(names)) {
      failure = store_problem(*resultsStore);
    } else {
      const QSignalBlocker blocker(taskBox_);
      taskBox_->clear();
      for (const std::string& n : names) taskBox_->addItem(QString::fromStdString(n));
      if (!chosen.isEmpty() && taskBox_->findText(chosen) < 0) taskBox_->addItem(chosen);
      if (chosen.isEmpty() && taskBox_->count() > 0) chosen = taskBox_->itemText(0);
      taskBox_->setCurrentIndex(taskBox_->findText(chosen));
      if (!chosen.isEmpty() && !resultsStore->query_items(trend_query(chosen, day), items))
        failure = store_problem(*resultsStore);
    }
  }
  // After a failure the days are counted without items, so the chart shows zeros instead of old
  // bars next to the error message, and trend_.days still has its thirty entries.
  trend_ = count_trend(failure.isEmpty() ? items : std::vector<store::StoredItem>{}, day);
  draw();
  if (!failure.isEmpty()) {
    summary_->setText(failure);
    if (problem) *problem = failure;
    return false;
  }
  if (chosen.isEmpty()) {
    summary_->setText(QStringLiteral("结果库中还没有任务。"));
    return true;
  }
  summary_->setText(QStringLiteral("近 %1 天（%2 至 %3，按首次采集日）共 %4 条，负面 %5 条，负面占比 %6%")
                        .arg(kTrendDays)
                        .arg(trend_.days.front().day.toString(QStringLiteral("yyyy-MM-dd")),
                             trend_.days.back().day.toString(QStringLiteral("yyyy-MM-dd")))
                        .arg(trend_.total())
                        .arg(trend_.negative())
                        .arg(QString::number(trend_.negative_share() * 100.0, 'f', 1)));
  return true;
}

void TrendChart::draw() {
  chart_->removeAllSeries();
  // removeAxis hands the axis back to the caller, so it must be deleted here, or each refresh
  // would leave three behind.
  for (QAbstractAxis* axis : chart_->axes()) {
    chart_->removeAxis(axis);
    delete axis;
  }
  chart_->setTitle(taskBox_->currentText().isEmpty()
                       ? QStringLiteral("每日条目数")
                       : QStringLiteral("%1：每日条目数（按倾向）").arg(taskBox_->currentText()));

  auto* bars = new QStackedBarSeries;
  for (int s = 0; s < 4; ++s) {
    auto* set = new QBarSet(QString::fromUtf8(kSets[s].name));
    set->setColor(kSets[s].colour);
    set->setBorderColor(kSets[s].colour.darker(120));
    for (const DayCounts& d : trend_.days) set->append(value_of(d, s));
    bars->append(set);
  }
  bars->setBarWidth(0.7);
  auto* share = new QLineSeries;
  share->setName(QStringLiteral("负面占比"));
  share->setPen(QPen(QColor(0x8a, 0x10, 0x10), 2));
  share->setPointsVisible(true);
  QStringList days;
  int highest = 0;
  for (size_t i = 0; i < trend_.days.size(); ++i) {
    const DayCounts& d = trend_.days[i];
    days << d.day.toString(QStringLiteral("MM-dd"));
    highest = std::max(highest, d.total());
    // x is the position of the day, as the category axis counts from 0: 2 negative of 8 items on
    // the fifth day gives the point (4, 25). Days without items get no point, which avoids a
    // division by zero and a misleading 0%.
    if (d.total() > 0) share->append(static_cast<qreal>(i), 100.0 * d.negative / d.total());
  }
  chart_->addSeries(bars);
  chart_->addSeries(share);

  auto* dayAxis = new QBarCategoryAxis;
  dayAxis->append(days);
  dayAxis->setLabelsAngle(-90);
  chart_->addAxis(dayAxis, Qt::AlignBottom);
  auto* countAxis = new QValueAxis;
  // At least 4, so that a chart without items still has a usable scale; applyNiceNumbers comes
  // after, since it rounds the range already set.
  countAxis->setRange(0, std::max(highest, 4));
  countAxis->setLabelFormat(QStringLiteral("%d"));
  countAxis->applyNiceNumbers();
  countAxis->setTitleText(QStringLiteral("条目数"));
  chart_->addAxis(countAxis, Qt::AlignLeft);
  auto* shareAxis = new QValueAxis;
  shareAxis->setRange(0, 100);
  shareAxis->setLabelFormat(QStringLiteral("%d%"));
  shareAxis->setTitleText(QStringLiteral("负面占比"));
  chart_->addAxis(shareAxis, Qt::AlignRight);
  bars->attachAxis(dayAxis);
  bars->attachAxis(countAxis);
  share->attachAxis(dayAxis);
  share->attachAxis(shareAxis);
}

QList<QBarSet*> TrendChart::barSets() const {
  // The sets belong to the series that the next draw deletes, so the pointers must not be kept
  // across a refresh.
  for (QAbstractSeries* series : chart_->series()) {
    if (auto* bars = qobject_cast<QStackedBarSeries*>(series)) return bars->barSets();
  }
  return {};
}

}  // namespace lorvik::taskmanager
