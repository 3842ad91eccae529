// The few kinds of message box the task manager shows, all titled with the product title.
#pragma once

#include <QString>

class QWidget;

namespace lorvik::taskmanager::messagebox {

// A plain message with an OK button.
void showMessage(QWidget* parent, const QString& text);
// A question with Yes and No; true on Yes.
bool askYesNo(QWidget* parent, const QString& text);
// A question with Yes and No whose default (Enter, Esc) is No; detail is shown under the text.
// True on Yes.
bool askYesNoDefaultNo(QWidget* parent, const QString& text, const QString& detail = QString());
// A question-style notice whose only button is Yes.
void confirmYesOnly(QWidget* parent, const QString& text);
// A problem with the task list file; the action that met it stops.
void showFileProblem(QWidget* parent, const QString& text);

}  // namespace lorvik::taskmanager::messagebox
