// Whether a collector is running in a program folder. A running collector holds an exclusive
// advisory lock (flock) on collector.lock in its folder for the whole run; the task manager only
// tries the lock without waiting and lets it go at once, so it never keeps a collector from
// starting.
#pragma once

#include <QString>

namespace lorvik::taskmanager {

inline const QString kCollectorLockFile = QStringLiteral("collector.lock");

// True when another process holds the lock of the folder's collector.lock. A folder without the
// file has no running collector.
bool collector_holds_lock(const QString& programDir);

}  // namespace lorvik::taskmanager
