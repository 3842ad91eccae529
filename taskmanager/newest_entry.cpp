#include "newest_entry.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <limits>

namespace newestentry {

namespace {

constexpr QDir::Filters kAllEntries = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;

// Last-write time in two-second steps; folders are older than every file.
qint64 ageKey(const QFileInfo& info) {
  if (info.isDir()) return std::numeric_limits<qint64>::min();
  return info.lastModified().toSecsSinceEpoch() / 2;
}

}  // namespace

bool hasFileWithPrefix(const QString& folder, const QString& prefix) {
  const QFileInfoList entries = QDir(folder).entryInfoList(kAllEntries, QDir::Unsorted);
  for (const QFileInfo& info : entries) {
    if (!info.isDir() && info.fileName().startsWith(prefix)) return true;
  }
  return false;
}

QString newestEntryWithPrefix(const QString& folder, const QString& prefix) {
  const QFileInfoList entries = QDir(folder).entryInfoList(kAllEntries, QDir::Unsorted);
  QString best;
  qint64 bestKey = 0;
  for (const QFileInfo& info : entries) {
    if (!info.fileName().startsWith(prefix)) continue;
    const qint64 key = ageKey(info);
    if (best.isEmpty() || key > bestKey) {
      best = info.fileName();
      bestKey = key;
    }
  }
  return best;
}

QString newestEntryMatching(const QString& folder, const std::function<bool(const QString&)>& matches) {
  const QFileInfoList entries = QDir(folder).entryInfoList(kAllEntries, QDir::Unsorted);
  QString best;
  qint64 bestKey = 0;
  for (const QFileInfo& info : entries) {
    if (info.isDir() || !matches(info.fileName())) continue;
    const qint64 key = ageKey(info);
    if (best.isEmpty() || key > bestKey) {
      best = info.fileName();
      bestKey = key;
    }
  }
  return best;
}

}  // namespace newestentry
