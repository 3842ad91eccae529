// Draws the documentation's pictures into the folder given as argument: main_window.png (three
// tasks), task_editor.png (one of them in the editor, with its kind and engine types) and
// run_panel.png (the run panel at the end of a real collector run against the demo engine).
// Run under a display (scripts/taskmanager_screenshots.sh uses xvfb-run) so fonts and window
// system are the real ones.
#include <QApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "form1.h"
#include "form2.h"
#include "qt_translations.h"
#include "run_folder.h"
#include "run_panel.h"
#include "test_support.h"

namespace {

using lorvik::taskmanager::RunPanel;

bool save(QWidget* widget, const QString& outDir, const QString& name) {
  const QString path = QDir(outDir).filePath(name);
  if (widget->grab().save(path)) return true;
  std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
  return false;
}

void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace lorvik::taskmanager;
  using namespace lorvik::test;
  QApplication app(argc, argv);
  lorvik::taskmanager::install_qt_translations(app, QLocale::system());
  const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

  QTemporaryDir dir;
  const QString folder = dir.path();
  if (!copyProgramFolder(QStringLiteral(LORVIK_APP_DIR), folder)) {
    std::fprintf(stderr, "cannot copy the program folder %s\n", LORVIK_APP_DIR);
    return 1;
  }
  auto demo = startDemo(60);
  // The shipped engine list stays for the editor's engine types; the run uses the demo engine.
  QFile::copy(QStringLiteral(LORVIK_APP_DIR "/engine.xml"),
              QDir(folder).filePath(QStringLiteral("engine-all.xml")));
  writeFolderFile(folder, QStringLiteral("serverconfig.xml"), settings());
  writeFolderFile(folder, QStringLiteral("0renwu.xml"),
                  taskList({{"2", QStringLiteral("云南拆迁事件"), QStringLiteral("云南 强拆#云南 拆迁")},
                            {"3", QStringLiteral("食品安全"), QStringLiteral("食品 安全#地沟油")},
                            {"4", QStringLiteral("城市交通拥堵"), QStringLiteral("交通 拥堵#限行")}}));

  RecordingDesktop desktop;
  TForm1 form1(ProgramContext(folder, &desktop));
  form1.show();
  settle(600);
  int status = save(&form1, outDir, QStringLiteral("main_window.png")) ? 0 : 1;

  // The editor reads engine.xml when it opens: the whole shipped list.
  QFile::rename(QDir(folder).filePath(QStringLiteral("engine.xml")),
                QDir(folder).filePath(QStringLiteral("engine-run.xml")));
  QFile::copy(QDir(folder).filePath(QStringLiteral("engine-all.xml")),
              QDir(folder).filePath(QStringLiteral("engine.xml")));
  QString editId = QStringLiteral("2");
  auto* form2 = new TForm2(&editId, ProgramContext(folder, &desktop), &form1);
  form2->show();
  settle(600);
  if (!save(form2, outDir, QStringLiteral("task_editor.png"))) status = 1;
  form2->close();
  form2->deleteLater();

  QFile::remove(QDir(folder).filePath(QStringLiteral("engine.xml")));
  writeFolderFile(folder, QStringLiteral("engine.xml"), engineList(demo->port()));
  form1.startInRunPanel(&form1);
  lorvik::taskmanager::RunPanel* panel = form1.runPanel();
  if (!panel) return 1;
  QSignalSpy finished(panel, &lorvik::taskmanager::RunPanel::runFinished);
  if (!finished.wait(120000)) {
    std::fprintf(stderr, "the demo run did not end\n");
    return 1;
  }
  settle(400);
  if (!save(panel, outDir, QStringLiteral("run_panel.png"))) status = 1;
  return status;
}
