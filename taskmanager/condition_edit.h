// ConditionEdit: the multi-line field of the search conditions.
//
// Pasting (Ctrl+V, the middle mouse button, a drop) accepts only a source that holds text:
// Qt 6.4's text edits crash when asked to insert from an absent or empty clipboard or
// selection, so such a source is refused before it reaches them. Tab and Shift+Tab move to
// the next or previous field instead of typing a tab that would end up in a query address.
#pragma once

#include <QPlainTextEdit>

namespace lorvik::taskmanager {

class ConditionEdit : public QPlainTextEdit {
  Q_OBJECT
 public:
  explicit ConditionEdit(QWidget* parent = nullptr);

  // True when source can be pasted: it exists and holds a non-empty text.
  static bool holdsText(const QMimeData* source);

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace lorvik::taskmanager
