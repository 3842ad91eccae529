// A program folder for whole runs of the real collector from the window: a copy of the built
// program folder, an engine list with the demo engine on a chosen port, settings for short runs,
// and a task list; plus the in-process demo engine. Used by the end-to-end test and the
// screenshot program.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

#include "demo_engine.h"

namespace lorvik::test {

// One task of a run, on the demo engine's type.
struct RunTask {
  QString id, name, words;
};

// Copies the data, libraries and collector of the built program folder (no other programs,
// no task list, an empty log folder); false when a file cannot be copied.
bool copyProgramFolder(const QString& from, const QString& to);
// engine.xml (GBK) with the demo engine (id 9, type 5) on 127.0.0.1:port.
QByteArray engineList(int port);
// serverconfig.xml for short runs: no waiting, first pages only, no spreadsheet at the end.
QByteArray settings();
// 0renwu.xml with the tasks, enabled, on engine type 5.
QByteArray taskList(const QList<RunTask>& tasks);
// A demo engine on a free port of 127.0.0.1 that waits delayMs before every answer.
std::unique_ptr<demo::DemoEngine> startDemo(int delayMs);
// Writes bytes into folder/name; false when the file cannot be written.
bool writeFolderFile(const QString& folder, const QString& name, const QByteArray& bytes);

}  // namespace lorvik::test
