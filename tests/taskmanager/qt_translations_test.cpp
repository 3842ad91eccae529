// Qt's own texts in Chinese: the standard buttons of a message box after the translations are
// installed, for a Chinese locale and for a locale Qt has no translation of.
#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

#include "qtest_registry.h"
#include "qt_translations.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

class TestQtTranslations : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void standardButtonsInChinese_data();
  void standardButtonsInChinese();
};

// Every case starts with Qt's English texts.
void TestQtTranslations::init() {
  for (QTranslator* t : qApp->findChildren<QTranslator*>()) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"), QMessageBox::Yes);
  QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Yes"));
}

void TestQtTranslations::standardButtonsInChinese_data() {
  QTest::addColumn<QLocale>("locale");
  QTest::newRow("zh_CN") << QLocale(QLocale::Chinese, QLocale::China);
  QTest::newRow("en_US falls back to Chinese") << QLocale(QLocale::English, QLocale::UnitedStates);
}

void TestQtTranslations::standardButtonsInChinese() {
  QFETCH(QLocale, locale);
  const QString file =
      QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
  if (!QFileInfo::exists(file)) QSKIP("Qt's Chinese translations are not installed (qt6-translations-l10n)");
  QVERIFY(lorvik::taskmanager::install_qt_translations(*qApp, locale));
  QMessageBox box(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                  QMessageBox::Yes | QMessageBox::No);
  const QString yes = box.button(QMessageBox::Yes)->text();
  const QString no = box.button(QMessageBox::No)->text();
  QVERIFY2(yes.contains(QStringLiteral("是")), qPrintable(yes));
  QVERIFY2(no.contains(QStringLiteral("否")), qPrintable(no));
}

LORVIK_QTEST(TestQtTranslations)

}  // namespace lorvik::taskmanager

#include "qt_translations_test.moc"
