// Qt's own texts (standard buttons, the context menus of text fields) in the user's language:
// the translations of the system locale from Qt's translation folder, Chinese when the locale
// has none (the whole program speaks Chinese).
#pragma once

#include <QLocale>

class QCoreApplication;

namespace lorvik::taskmanager {

// Loads and installs the translations for locale into app; false when none could be loaded.
bool install_qt_translations(QCoreApplication& app, const QLocale& locale);

}  // namespace lorvik::taskmanager
