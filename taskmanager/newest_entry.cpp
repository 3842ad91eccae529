/*
 * Scans one folder, without descending into subfolders, and keeps the best match seen so far.
 */
#include "newest_entry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace lorvik::taskmanager::newestentry {

QString newestEntryMatching(const QString& folder, const std::function<bool(const QString&)>& matches) {
  const QFileInfoList entries = QDir(folder).entryInfoList(
      QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
  QString best;
  qint64 bestKey = 0;
  for (const QFileInfo& info : entries) {
    if (!matches(info.fileName())) continue;
    // Integer division drops the odd second: 100 and 101 both give 50, 102 gives 51.
    const qint64 key = info.lastModified().toSecsSinceEpoch() / 2;  // two-second steps
    // The isEmpty test admits the first match even when its key is 0.
    if (best.isEmpty() || key > bestKey) {
      best = info.fileName();
      bestKey = key;
    }
  }
  return best;
}

}  // namespace lorvik::taskmanager::newestentry
