#include "condition_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>

namespace lorvik::taskmanager {

ConditionEdit::ConditionEdit(QWidget* parent) : QPlainTextEdit(parent) { setTabChangesFocus(true); }

bool ConditionEdit::holdsText(const QMimeData* source) {
  return source != nullptr && source->hasText() && !source->text().isEmpty();
}

bool ConditionEdit::canInsertFromMimeData(const QMimeData* source) const {
  return holdsText(source) && QPlainTextEdit::canInsertFromMimeData(source);
}

void ConditionEdit::insertFromMimeData(const QMimeData* source) {
  if (!holdsText(source)) return;
  // Only the plain text: formatting or a rich copy never reaches the task list.
  QMimeData plain;
  plain.setText(source->text());
  QPlainTextEdit::insertFromMimeData(&plain);
}

void ConditionEdit::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Paste) && !holdsText(QGuiApplication::clipboard()->mimeData())) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void ConditionEdit::mouseReleaseEvent(QMouseEvent* event) {
  // The middle button pastes the selection; an empty one is not handed to the text edit.
  if (event->button() == Qt::MiddleButton && !isReadOnly()) {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* selection =
        clipboard->supportsSelection() ? clipboard->mimeData(QClipboard::Selection) : nullptr;
    if (!holdsText(selection)) {
      event->accept();
      return;
    }
  }
  QPlainTextEdit::mouseReleaseEvent(event);
}

}  // namespace lorvik::taskmanager
