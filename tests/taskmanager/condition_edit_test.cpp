// The search-condition field: pasting from an absent or empty source (the keyboard paste with
// an empty clipboard, the middle button with an empty selection, a direct insert) changes
// nothing and does not crash; a text source pastes as plain text; Tab moves on.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include "qtest_registry.h"
#include "condition_edit.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

// Opens the protected paste entry points to the test.
class ProbeEdit : public ConditionEdit {
 public:
  using ConditionEdit::canInsertFromMimeData;
  using ConditionEdit::insertFromMimeData;
};

}  // namespace

// Each slot builds its own editor; the only state that can pass from one to the next is the
// application clipboard, so the paste tests set or clear it themselves.
class TestConditionEdit : public QObject {
  Q_OBJECT
 private slots:
  void emptySourcesInsertNothing();
  void keyboardAndMousePasteWithEmptyClipboard();
  void textPastesAsPlainText();
  void tabMovesToTheNextField();
};

void TestConditionEdit::emptySourcesInsertNothing() {
  ProbeEdit edit;
  edit.setPlainText(QStringLiteral("云南 强拆"));
  QMimeData empty;
  QMimeData emptyText;
  emptyText.setText(QString());
  QMimeData html;
  html.setHtml(QStringLiteral("<b></b>"));
  // Four ways of offering nothing: a null pointer, data with no format, a null string set as text,
  // and HTML whose tags enclose no characters. Each must be refused when asked and must also leave
  // the text alone when the insert is called regardless.
  const QList<const QMimeData*> sources{nullptr, &empty, &emptyText, &html};
  for (const QMimeData* source : sources) {
    QVERIFY(!edit.canInsertFromMimeData(source));
    edit.insertFromMimeData(source);
    QCOMPARE(edit.toPlainText(), QStringLiteral("云南 强拆"));
  }
}

void TestConditionEdit::keyboardAndMousePasteWithEmptyClipboard() {
  ConditionEdit edit;
  edit.show();
  QVERIFY(QTest::qWaitForWindowExposed(&edit));
  edit.setPlainText(QStringLiteral("条件"));
  QApplication::clipboard()->clear(QClipboard::Clipboard);
  // A selection clipboard exists only on some platforms, and there it feeds the middle-button
  // paste, so it has to be empty as well.
  if (QApplication::clipboard()->supportsSelection()) QApplication::clipboard()->clear(QClipboard::Selection);
  edit.setFocus();
  edit.moveCursor(QTextCursor::End);
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(&edit, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::mouseClick(edit.viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
  QCOMPARE(edit.toPlainText(), QStringLiteral("条件"));
}

void TestConditionEdit::textPastesAsPlainText() {
  ConditionEdit edit;
  edit.show();
  auto* rich = new QMimeData;
  rich->setHtml(QStringLiteral("<b>地沟油</b>"));
  rich->setText(QStringLiteral("地沟油"));
  // The clipboard takes ownership of the data here, which is why it is neither deleted nor given a
  // parent.
  QApplication::clipboard()->setMimeData(rich);
  edit.setFocus();
  QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(edit.toPlainText(), QStringLiteral("地沟油"));
  // Left in place, the text would still be on the clipboard for whatever test runs next.
  QApplication::clipboard()->clear();
}

void TestConditionEdit::tabMovesToTheNextField() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* edit = new ConditionEdit(&window);
  auto* next = new QLineEdit(&window);
  layout->addWidget(edit);
  layout->addWidget(next);
  window.show();
  window.activateWindow();
  // QApplication::focusWidget() reports a widget only while its window is active, so the focus
  // checks below depend on this wait.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  edit->setPlainText(QStringLiteral("交通"));
  edit->moveCursor(QTextCursor::End);
  // Qt's text editors type a tab character by default; the field must give the key up for moving
  // the focus.
  QTest::keyClick(edit, Qt::Key_Tab);
  QCOMPARE(edit->toPlainText(), QStringLiteral("交通"));
  QCOMPARE(QApplication::focusWidget(), next);
  QTest::keyClick(next, Qt::Key_Backtab, Qt::ShiftModifier);
  QCOMPARE(QApplication::focusWidget(), edit);
  QVERIFY(!edit->toPlainText().contains(QLatin1Char('\t')));
}

LORVIK_QTEST(TestConditionEdit)

}  // namespace lorvik::taskmanager

#include "condition_edit_test.moc"
