#include "report_lookup.h"

#include <QDir>

#include "newest_entry.h"
#include "program_folder.h"
#include "report_names.h"

namespace lorvik::taskmanager {

QString newest_report_path(const QString& programDir, const QString& fileName) {
  if (fileName.isEmpty()) return {};
  const QString folder = programfolder::resultDir(programDir);
  // Only this task's own report names count: another task whose name begins with this one
  // has reports whose names begin the same way.
  const QString best = newestentry::newestEntryMatching(
      folder, [&](const QString& file) { return is_report_file_of(file, fileName); });
  return best.isEmpty() ? QString() : QDir(folder).filePath(best);
}

}  // namespace lorvik::taskmanager
