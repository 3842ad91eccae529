// lorvikmain: the task manager window program. Works on the task list of the folder it is
// installed in and starts the collector there.
#include <QApplication>

#include "app_text.h"
#include "desktop_actions.h"
#include "form1.h"
#include "qt_translations.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lorvikmain"));
  lorvik::taskmanager::install_qt_translations(app, QLocale::system());
  lorvik::taskmanager::SystemDesktopActions desktop;
  const lorvik::taskmanager::ProgramContext context{QCoreApplication::applicationDirPath(), &desktop};
  TForm1 form1(context);
  form1.show();
  return QApplication::exec();
}
