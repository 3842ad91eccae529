#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lorvik::taskmanager {

namespace {

bool load_for(QCoreApplication& app, const QLocale& locale) {
  auto* translator = new QTranslator(&app);
  if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
    return true;
  }
  delete translator;
  return false;
}

}  // namespace

bool install_qt_translations(QCoreApplication& app, const QLocale& locale) {
  if (locale.language() != QLocale::English && locale.language() != QLocale::C && load_for(app, locale))
    return true;
  return load_for(app, QLocale(QLocale::Chinese, QLocale::China));
}

}  // namespace lorvik::taskmanager
