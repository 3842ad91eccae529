// Paths of the program folder that the task manager reads, opens or starts.
#pragma once

#include <QString>
#include <QUrl>

namespace lorvik::taskmanager::programfolder {

QString taskListPath(const QString& programDir);
QString resultDir(const QString& programDir);
QString repostDir(const QString& programDir);  // result/转载文章
// The collector in the program folder, else the one beside this program (installed).
QString collectorPath(const QString& programDir);

// The product's web page from lorvikmain.ini in the program folder (key "homepage"). Only an
// http or https address counts; anything else gives an empty URL (the footer is no link).
QUrl homepage(const QString& programDir);

}  // namespace lorvik::taskmanager::programfolder
