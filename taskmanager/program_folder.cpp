#include "program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "app_text.h"

namespace lorvik::taskmanager::programfolder {

QString taskListPath(const QString& programDir) { return QDir(programDir).filePath(apptext::kTaskListFile); }

QString resultDir(const QString& programDir) { return QDir(programDir).filePath(apptext::kResultFolder); }

QString repostDir(const QString& programDir) {
  return QDir(resultDir(programDir)).filePath(apptext::kRepostFolder);
}

QString collectorPath(const QString& programDir) {
  // The program folder's own collector (the build tree's app/), else the one installed beside
  // this program, which then works in the program folder it is started in.
  const QString own = QDir(programDir).filePath(apptext::kCollectorProgram);
  if (QFileInfo(own).isFile()) return own;
  const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(apptext::kCollectorProgram);
  return QFileInfo(beside).isFile() ? beside : own;
}

QUrl homepage(const QString& programDir) {
  const QSettings settings(QDir(programDir).filePath(apptext::kSettingsFile), QSettings::IniFormat);
  const QUrl url(settings.value(QStringLiteral("homepage")).toString().trimmed(), QUrl::StrictMode);
  if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")) ||
      url.host().isEmpty()) {
    return {};
  }
  return url;
}

}  // namespace lorvik::taskmanager::programfolder
