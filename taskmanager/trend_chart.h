// TrendChart: one task's items per day over the last 30 days in a window, stacked by label
// (正面, 中性, 负面, and 未判定 for items no sentiment word scored), with the daily share of
// negative items as a line and the share over the whole period in the heading line.
#pragma once

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QWidget>

#include "desktop_actions.h"
#include "trend_counts.h"

QT_BEGIN_NAMESPACE
class QBarSet;
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace lorvik::taskmanager {

class TrendChart : public QWidget {
  Q_OBJECT
 public:
  TrendChart(const ProgramContext& context, QWidget* parent = nullptr);

  // Reads the store again for the days up to lastDay (today when null): the tasks offered and
  // the chosen task's counts. false (the message shown and in problem) when it cannot be read.
  bool refresh(const QDate& lastDay = QDate(), QString* problem = nullptr);
  // Chooses the task (added to the choice when the store does not know it yet) and reads it.
  bool showTask(const QString& task, const QDate& lastDay = QDate(), QString* problem = nullptr);

  QString task() const { return taskBox_->currentText(); }
  const Trend& trend() const { return trend_; }
  // The chart's bar sets in the order 正面, 中性, 负面, 未判定, one value per day.
  QList<QBarSet*> barSets() const;
  QChart* chart() const { return chart_; }
  QComboBox* taskBox() const { return taskBox_; }
  QLabel* summaryLabel() const { return summary_; }

 private:
  void draw();

  ProgramContext context_;
  QDate lastDay_;  // null: today at each reading
  Trend trend_;
  QComboBox* taskBox_ = nullptr;
  QLabel* summary_ = nullptr;
  QChart* chart_ = nullptr;
  QChartView* view_ = nullptr;
};

}  // namespace lorvik::taskmanager
