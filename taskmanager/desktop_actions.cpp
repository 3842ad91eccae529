#include "desktop_actions.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "message_boxes.h"
#include "program_folder.h"

namespace lorvik::taskmanager {

void SystemDesktopActions::openLocalPath(const QString& path) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void SystemDesktopActions::openUrl(const QUrl& url) { QDesktopServices::openUrl(url); }

void SystemDesktopActions::startProgram(const QString& program, const QString& workingDir, bool inTerminal) {
  const LaunchCommand command = launchCommand(program, inTerminal ? findTerminal() : QString());
  QProcess::startDetached(command.program, command.arguments, workingDir);
}

LaunchCommand launchCommand(const QString& program, const QString& terminal) {
  if (terminal.isEmpty()) return {program, {}};
  return {terminal, {QStringLiteral("-e"), program}};
}

QString findTerminal() { return QStandardPaths::findExecutable(QStringLiteral("x-terminal-emulator")); }

void startCollector(const ProgramContext& context, QWidget* owner) {
  if (context.startCollection) {
    context.startCollection(owner);
    return;
  }
  const QString program = programfolder::collectorPath(context.programDir);
  if (!QFileInfo(program).isFile()) {
    messagebox::showFileProblem(owner, QStringLiteral("找不到采集程序 %1，无法启动采集。").arg(program));
    return;
  }
  context.desktop->startProgram(program, context.programDir, false);
}

}  // namespace lorvik::taskmanager
