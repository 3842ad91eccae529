/*
 * Wraps QMessageBox in modal calls that return once the user has closed the box, so a caller can
 * act on the answer in its next statement.
 */
#include "message_boxes.h"

#include <QMessageBox>

#include "app_text.h"

namespace lorvik::taskmanager::messagebox {

void showMessage(QWidget* parent, const QString& text) {
  QMessageBox::information(parent, apptext::kProductTitle, text, QMessageBox::Ok);
}

// Enter answers Yes here, so use askYesNoDefaultNo where a hasty key press must not agree.
bool askYesNo(QWidget* parent, const QString& text) {
  return QMessageBox::question(parent, apptext::kProductTitle, text, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes) == QMessageBox::Yes;
}

bool askYesNoDefaultNo(QWidget* parent, const QString& text, const QString& detail) {
  QMessageBox box(QMessageBox::Question, apptext::kProductTitle, text, QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setInformativeText(detail);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  // Closing the box by its title bar counts as the escape button and so returns false.
  return box.exec() == QMessageBox::Yes;
}

void confirmYesOnly(QWidget* parent, const QString& text) {
  QMessageBox::question(parent, apptext::kProductTitle, text, QMessageBox::Yes, QMessageBox::Yes);
}

void showFileProblem(QWidget* parent, const QString& text) {
  QMessageBox::critical(parent, apptext::kProductTitle, text, QMessageBox::Ok);
}

}  // namespace lorvik::taskmanager::messagebox
