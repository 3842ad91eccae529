// The task manager's test program: a QApplication, then the QtTest class named by the first
// argument (see qtest_registry.h).
#include <QApplication>

#include "qtest_registry.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  return lorvik::test::run_qtests(argc, argv);
}
