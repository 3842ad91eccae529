// Draws the main window with three tasks and the editor showing one of them into
// main_window.png and task_editor.png in the folder given as argument. Run under a display
// (for example xvfb-run -a) so fonts and window system are the real ones.
#include <QApplication>
#include <QDir>
#include <QTimer>

#include "form1.h"
#include "form2.h"
#include "test_support.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString outDir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();

  TempProgramFolder folder;
  folder.writeTaskList(taskListXml({
      {QStringLiteral("2"), QStringLiteral("云南拆迁事件"), QStringLiteral("云南 强拆#云南 拆迁"),
       QStringLiteral("1"), QStringLiteral("补偿#赔偿"), QStringLiteral("30"), QStringLiteral("1")},
      {QStringLiteral("3"), QStringLiteral("食品安全"), QStringLiteral("食品 安全#地沟油#瘦肉精"),
       QStringLiteral("1"), QString(), QStringLiteral("7"), QStringLiteral("2")},
      {QStringLiteral("4"), QStringLiteral("城市交通拥堵"), QStringLiteral("交通 拥堵#限行 政策"),
       QStringLiteral("0"), QString(), QStringLiteral("90"), QStringLiteral("1")},
  }));
  RecordingDesktop desktop;
  const ProgramContext context{folder.path(), &desktop};

  TForm1 form1(context);
  form1.show();
  QString editId = QStringLiteral("2");
  auto* form2 = new TForm2(&editId, context, &form1);

  int status = 0;
  QTimer::singleShot(600, [&] {
    if (!form1.grab().save(QDir(outDir).filePath(QStringLiteral("main_window.png")))) status = 1;
    form2->show();
    QTimer::singleShot(600, [&] {
      if (!form2->grab().save(QDir(outDir).filePath(QStringLiteral("task_editor.png")))) status = 1;
      QApplication::quit();
    });
  });
  QApplication::exec();
  return status;
}
