// What a collector run has reached, read from its own console lines: the group of tasks, the task
// and engine being collected, and per task the rows the engines added and the rows its report
// holds.
//
//   "第<n>组分页采集开始"                       a group begins
//   "****正在采集“<task>”相关内容*****"          a task begins
//   "<k>、<engine> 新增：<a>篇，累计：<b> 篇"     an engine of the task added a rows; the report has b
//   "采集完成，报告已经打开可以关闭采集器了"       the run reached its natural end
//   "程序结束!"                                 the collector is about to exit
#pragma once

#include <QList>
#include <QString>

namespace lorvik::taskmanager {

struct TaskRows {
  QString task;
  int added = 0;       // sum of the "新增" counts of this run
  int total = 0;       // the last "累计" count: rows in the report
  int engineRuns = 0;  // how many engine lines were seen
};

class RunProgress {
 public:
  // Reads one console line (without its line end).
  void readLine(const QString& line);

  int group() const { return group_; }
  const QString& task() const { return task_; }
  const QString& engine() const { return engine_; }
  const QList<TaskRows>& rows() const { return rows_; }
  // Rows of a task; nullptr when no engine line of it was seen.
  const TaskRows* rowsOf(const QString& task) const;
  bool completed() const { return completed_; }  // the natural end was announced
  bool ended() const { return ended_; }          // "程序结束!" was printed

 private:
  int group_ = 0;
  QString task_;
  QString engine_;
  QList<TaskRows> rows_;
  bool completed_ = false;
  bool ended_ = false;
};

}  // namespace lorvik::taskmanager
