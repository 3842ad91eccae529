// The user's guide shown inside the task manager: USER.md of the program folder rendered as a
// page, links to other places opened by the desktop.
#pragma once

#include <QString>
#include <QTextBrowser>

namespace lorvik::taskmanager {

inline const QString kUserGuideFile = QStringLiteral("USER.md");

class HelpWindow : public QTextBrowser {
  Q_OBJECT
 public:
  // A window showing the guide text (Markdown).
  HelpWindow(const QString& markdown, QWidget* parent = nullptr);
};

}  // namespace lorvik::taskmanager
