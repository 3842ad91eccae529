/*
 * Renders Markdown text in a top-level window of its own, even when a parent is given.
 */
#include "help_window.h"

#include "app_text.h"

namespace lorvik::taskmanager {

HelpWindow::HelpWindow(const QString& markdown, QWidget* parent) : QTextBrowser(parent) {
  setWindowFlag(Qt::Window);
  // Closing deletes the object, so create it with new.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("使用帮助 - ") + apptext::kProductTitle);
  setOpenExternalLinks(true);
  setMarkdown(markdown);
  resize(820, 640);
}

}  // namespace lorvik::taskmanager
