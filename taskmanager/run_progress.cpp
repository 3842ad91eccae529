/*
 * Builds the state of a run by matching each console line against a few patterns. Engine lines
 * don't name their task, so they are booked to the last task line seen, and lines must come in
 * printed order. Nothing is ever reset; a new run needs a new object.
 */
#include "run_progress.h"

#include <QRegularExpression>

#include <algorithm>

namespace lorvik::taskmanager {

void RunProgress::readLine(const QString& line) {
  static const QRegularExpression kGroup(QStringLiteral("第(\\d+)组分页采集开始"));
  static const QRegularExpression kTask(QStringLiteral("正在采集“(.*)”相关内容"));
  static const QRegularExpression kEngine(QStringLiteral("^\\s*\\d+、(.*) 新增：(\\d+)篇，累计：(\\d+) 篇"));

  if (const QRegularExpressionMatch m = kEngine.match(line); m.hasMatch()) {
    engine_ = m.captured(1);
    auto it = std::find_if(rows_.begin(), rows_.end(), [&](const TaskRows& r) { return r.task == task_; });
    if (it == rows_.end()) {
      rows_.append(TaskRows{task_});
      it = rows_.end() - 1;
    }
    // Counts of 3 then 2 added, with totals 10 then 12, give added 5 and total 12.
    it->added += m.captured(2).toInt();
    it->total = m.captured(3).toInt();
    ++it->engineRuns;
    return;
  }
  if (const QRegularExpressionMatch m = kTask.match(line); m.hasMatch()) {
    task_ = m.captured(1);
    // Otherwise the last task's engine would show beside the new task.
    engine_.clear();
    return;
  }
  if (const QRegularExpressionMatch m = kGroup.match(line); m.hasMatch()) {
    group_ = m.captured(1).toInt();
    return;
  }
  if (line.contains(QStringLiteral("采集完成，报告已经打开可以关闭采集器了"))) {
    completed_ = true;
  } else if (line.trimmed() == QStringLiteral("程序结束!")) {
    ended_ = true;
  }
}

// The pointer leads into rows_ and may dangle after the next readLine.
const TaskRows* RunProgress::rowsOf(const QString& task) const {
  for (const TaskRows& r : rows_) {
    if (r.task == task) return &r;
  }
  return nullptr;
}

}  // namespace lorvik::taskmanager
