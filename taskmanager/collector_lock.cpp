#include "collector_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include <cerrno>

namespace lorvik::taskmanager {

bool collector_holds_lock(const QString& programDir) {
  const QByteArray path = QFile::encodeName(QDir(programDir).filePath(kCollectorLockFile));
  // Opened without creating it: a missing file means no collector has ever locked it.
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A shared lock is refused only while someone holds the exclusive one; two task managers that
  // look at once do not disturb each other.
  int rc;
  do {
    rc = ::flock(fd, LOCK_SH | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  const bool held = rc != 0 && errno == EWOULDBLOCK;
  if (rc == 0) ::flock(fd, LOCK_UN);
  ::close(fd);
  return held;
}

}  // namespace lorvik::taskmanager
