// The main window: loading the grid, drawing, cell clicks by column, newest report, repost
// list, delete, toggle, start collection, the toolbar and the footer, and what happens when
// the task list file is missing or malformed.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <memory>

#include "qtest_registry.h"
#include "app_text.h"
#include "form1.h"
#include "form2.h"
#include "help_window.h"
#include "picture_widgets.h"
#include "run_panel.h"
#include "test_support.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

// A shown main window over a temporary program folder.
struct MainWindowFixture {
  // With writeList false the folder starts without a task list, and firstAnswer is queued for the
  // question this raises while the window starts; NoButton queues nothing. Both the file and the
  // answer must be in place before the form is built.
  explicit MainWindowFixture(const QByteArray& taskList, bool writeList = true,
                             QMessageBox::StandardButton firstAnswer = QMessageBox::NoButton) {
    if (writeList) folder.writeTaskList(taskList);
    if (firstAnswer != QMessageBox::NoButton) answerer.answerNext(firstAnswer);
    form = std::make_unique<TForm1>(ProgramContext{folder.path(), &desktop});
    form->show();
    form->activateWindow();  // window shortcuts need the active window
    // A timeout only warns and the test goes on; pressKey activates the window again before each
    // key.
    if (!QTest::qWaitForWindowActive(form.get())) qWarning("the main window did not become active");
  }
  // Takes in the empty filler rows too, so expected values are brought to the full row count with
  // padded().
  QStringList column(int col) const {
    QStringList texts;
    for (int r = 0; r < form->StringGrid1->rowCount(); ++r) texts << form->cellText(col, r);
    return texts;
  }
  QString reportPath(const QString& name) const { return folder.filePath(QStringLiteral("result/") + name); }

  // Members are destroyed in reverse order, so the form goes first while the folder and the
  // desktop it was given a pointer to still exist. Keep the form last.
  TempProgramFolder folder;
  RecordingDesktop desktop;
  ModalAnswerer answerer;  // created before the window, so boxes at start are answered too
  std::unique_ptr<TForm1> form;
};

// Presses keys in the window as the user does: the window is made active first (a closed modal
// box leaves no active window on the offscreen platform) and the keys go to the focused widget.
void pressKey(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form)) qWarning("the main window did not become active");
  // Without a focused widget the window itself receives the key, so the event has a target in
  // either case.
  QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
  QTest::keyClick(target, key, modifiers);
}

// Fills up with empty strings but never cuts: {"2", "3"} with 9 rows gives the two ids and seven
// empty texts, while a list already longer than rows comes back unchanged.
QStringList padded(QStringList texts, int rows) {
  while (texts.size() < rows) texts << QString();
  return texts;
}

// Antialiased glyph edges blend with the background, so only strongly coloured pixels count: (0,
// 0, 255) is blue, while the same blue half mixed with white, about (127, 127, 255), is not.
bool isBlue(QRgb p) { return qBlue(p) > 180 && qRed(p) < 90 && qGreen(p) < 90; }
// A mid grey such as (128, 128, 128) is neither dark nor blue, which is why the grey column is
// judged by its darkest pixel instead.
bool isDark(QRgb p) { return qRed(p) < 70 && qGreen(p) < 70 && qBlue(p) < 70; }

}  // namespace

// Each test makes its own program folder and window, so the slots do not depend on their order.
// Answers and editor callbacks are queued before the click or key that opens the box, because the
// tests look at the outcome as soon as that call returns.
class TestForm1 : public QObject {
  Q_OBJECT
 private slots:
  void emptyListShowsNineEmptyRowsAndIgnoresClicks();
  void startWithEmptyGridAsksForTasks();
  void startRunsCollectorInRunPanel();
  void gridShowsTasksInFileOrder();
  void gridColoursByColumn();
  void listWrittenInCollectorStyleIsShown();
  void twelveTasksThenThreeDeleted();
  void deleteAnsweredNoLeavesFileByteIdentical();
  void toggleState_data();
  void toggleState();
  void nameAndEditColumnsOpenEditor();
  void newTaskButtonOpensEmptyEditor();
  void savingEnabledTaskFromGridAsksToStart();
  void newestReportOpensLatestWritten();
  void newestReportWithoutReportShowsMessage();
  void newestReportFindsNameWithoutForbiddenCharacters();
  void tasksWhoseNamesCleanAlikeOpenTheirOwnFiles();
  void repostListNeedsTaskFolder();
  void toolbarOpensFoldersHelpAndUpdate();
  void footerOpensHomepageOnlyWhenSet();
  void missingListIsReported();
  void missingListOfferCreatesAnEmptyList();
  void commentsAreNoRowsAndNeverBlockAdding();
  void deleteQuestionNamesTheTaskAndDefaultsToNo();
  void reportOfTheTaskItselfNotOfALongerName();
  void sixtyCharacterNameFindsItsReport();
  void keyboardDrivesTheGrid();
  void secondStartAndClosingDuringARun();
  void malformedListIsReportedAndNeverOverwritten();
};

void TestForm1::emptyListShowsNineEmptyRowsAndIgnoresClicks() {
  const QByteArray list =
      QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS></RECORDS>\n");
  MainWindowFixture f(list);
  // Nine is the least number of rows shown; a longer list gets as many rows as it has tasks, as
  // the twelve-task test checks.
  QCOMPARE(f.form->StringGrid1->rowCount(), 9);
  QCOMPARE(f.form->StringGrid1->columnCount(), 8);
  // First, middle and last row, each in all eight columns, so every column's action meets a row
  // without a task.
  for (int r : {0, 4, 8}) {
    for (int c = 0; c < 8; ++c) {
      QVERIFY(f.form->cellText(c, r).isEmpty());
      clickCell(*f.form, c, r);
    }
  }
  // Lets the event loop run for a moment, so that a box or editor opened with a delay would be
  // noticed by the checks below.
  QTest::qWait(30);
  QVERIFY(f.answerer.texts.isEmpty());
  QCOMPARE(f.answerer.editorsSeen, 0);
  QVERIFY(f.desktop.openedPaths.isEmpty());
  // A byte comparison, so even a rewrite with the same meaning would fail.
  QCOMPARE(f.folder.readTaskList(), list);
}

void TestForm1::startWithEmptyGridAsksForTasks() {
  MainWindowFixture f(taskListXml({}));
  // The file is there but not made executable. Since the only message is the one about the empty
  // list, that check is shown to come before any check of the program.
  f.folder.writeFile(QStringLiteral("lorvikmetaspider_excel"), "#!/bin/sh\n");
  QTest::mouseClick(f.form->SpeedButton4, Qt::LeftButton);
  QCOMPARE(f.answerer.texts, QStringList{QStringLiteral("采集任务为空，请新增采集任务！")});
  QCOMPARE(f.answerer.icons, QList<QMessageBox::Icon>{QMessageBox::Question});
  QVERIFY(f.desktop.startedPrograms.isEmpty());
}

void TestForm1::startRunsCollectorInRunPanel() {
  MainWindowFixture f(taskListXml(numberedTasks(1)));
  const QString program = f.folder.filePath(QStringLiteral("lorvikmetaspider_excel"));
  QTest::mouseClick(f.form->SpeedButton4, Qt::LeftButton);  // no collector program
  f.folder.writeFile(QStringLiteral("lorvikmetaspider_excel"), "#!/bin/sh\n");
  QTest::mouseClick(f.form->SpeedButton4, Qt::LeftButton);  // not executable
  // One message for each refused start: index 0 for the absent program, index 1 for the file
  // without execute permission.
  QCOMPARE(f.answerer.texts.size(), 2);
  QVERIFY2(
      f.answerer.texts[0].contains(QStringLiteral("找不到采集程序")) && f.answerer.texts[0].contains(program),
      qPrintable(f.answerer.texts[0]));
  QVERIFY2(f.answerer.texts[1].contains(QStringLiteral("不是可执行文件")), qPrintable(f.answerer.texts[1]));
  QCOMPARE(f.answerer.icons, QList<QMessageBox::Icon>(2, QMessageBox::Critical));

  // The stand-in collector prints its working folder's task list marker and ends.
  QFile::remove(program);
  QVERIFY(QFile::copy(QStringLiteral(TASKMANAGER_FAKE_COLLECTOR), program));
  makeExecutable(program);
  f.folder.writeFile(QStringLiteral("fake-run.txt"), "print 第1组分页采集开始\nexit 0\n");
  pressKey(*f.form, Qt::Key_F5);
  lorvik::taskmanager::RunPanel* panel = f.form->runPanel();
  QVERIFY(panel);
  QVERIFY(panel->isVisible());
  // The end text is waited for as well, because not running by itself would also be true of a run
  // that never began.
  QTRY_VERIFY_WITH_TIMEOUT(!panel->isRunning() && !panel->endText().isEmpty(), 15000);
  QCOMPARE(panel->progress().group(), 1);  // it ran in the program folder, where its script is
  QVERIFY(panel->endText().contains(QStringLiteral("退出码 0")));
  QVERIFY(f.desktop.startedPrograms.isEmpty());  // no terminal, no detached program
  // Still the two messages from the refused starts: a run that ends with code 0 brings up no box.
  QCOMPARE(f.answerer.texts.size(), 2);
}

void TestForm1::gridShowsTasksInFileOrder() {
  // Ids 7 and 3 stand in the file in falling order, so a grid sorted by id would fail the row
  // checks below.
  const StoredTask a = makeTask(QStringLiteral("7"), QStringLiteral("拆迁"),
                                QStringLiteral("云南 强拆#云南 拆迁"), QStringLiteral("1"));
  const StoredTask b =
      makeTask(QStringLiteral("3"), QStringLiteral("食品"), QStringLiteral("地沟油"), QStringLiteral("0"));
  MainWindowFixture f(taskListXml({a, b}));
  QCOMPARE(f.form->StringGrid1->columnWidth(0), 60);
  QCOMPARE(f.form->StringGrid1->columnWidth(1), 130);
  QCOMPARE(f.form->StringGrid1->columnWidth(2), 250);
  for (int c = 3; c < 8; ++c) QCOMPARE(f.form->StringGrid1->columnWidth(c), 60);
  // The grid starts on the name column, where Enter opens the editor, as the keyboard test relies
  // on.
  QCOMPARE(f.form->StringGrid1->currentColumn(), 1);
  const QStringList row0{"7", "拆迁", "云南 强拆#云南 拆迁", "最新报告", "转载列表", "编辑", "删除", "启用"};
  const QStringList row1{"3", "食品", "地沟油", "最新报告", "转载列表", "编辑", "删除", "停用"};
  for (int c = 0; c < 8; ++c) {
    QCOMPARE(f.form->cellText(c, 0), row0.at(c));
    QCOMPARE(f.form->cellText(c, 1), row1.at(c));
    // Row 2 is the first one past the two tasks; filler rows must not show the captions of the
    // action columns either.
    QVERIFY(f.form->cellText(c, 2).isEmpty());
  }
}

void TestForm1::gridColoursByColumn() {
  const StoredTask t = makeTask(QStringLiteral("2"), QStringLiteral("拆迁事件"), QStringLiteral("云南 强拆"),
                                QStringLiteral("1"));
  MainWindowFixture f(taskListXml({t}));
  QTableWidget* grid = f.form->StringGrid1;
  // The viewport is grabbed rather than the whole grid because visualRect() gives viewport
  // coordinates; with the headers in the picture every cell would be shifted.
  const QImage image = grid->viewport()->grab().toImage();
  // The picture is in device pixels and the cell rectangles are in logical ones: at a ratio of 2
  // the point (10, 5) is read at pixel (20, 10).
  const qreal scale = image.devicePixelRatio();
  for (int c = 0; c < 8; ++c) {
    // Two pixels are taken off each side so that grid lines and neighbouring cells are not counted
    // as text colour.
    const QRect cell = grid->visualRect(grid->model()->index(0, c)).adjusted(2, 2, -2, -2);
    // The darkest value starts at white, 255, and only goes down, so a cell in which nothing is
    // drawn stays near the background's brightness.
    int blue = 0, dark = 0, darkest = 255;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
      for (int x = cell.left(); x <= cell.right(); ++x) {
        const QRgb p = image.pixel(int(x * scale), int(y * scale));
        blue += isBlue(p);
        dark += isDark(p);
        darkest = qMin(darkest, qGray(p));
      }
    }
    if (c == 1 || (c >= 3 && c <= 6)) {
      QVERIFY2(blue > 0 && dark == 0, qPrintable(QStringLiteral("column %1 should be blue").arg(c)));
    } else if (c == 7) {
      // Grey text has no pixel test of its own. The darkest grey value must lie between 91 and
      // 169: black text would pull it towards 0, and a cell without text on a light background
      // would leave it too high.
      QVERIFY2(blue == 0 && darkest > 90 && darkest < 170,
               qPrintable(QStringLiteral("column 7 grey, darkest %1").arg(darkest)));
    } else {
      QVERIFY2(blue == 0 && dark > 0, qPrintable(QStringLiteral("column %1 should be black").arg(c)));
    }
  }
}

void TestForm1::listWrittenInCollectorStyleIsShown() {
  // As other programs write the list: CR LF line ends, empty elements as empty tags,
  // elements in another order, a record without STATE and one without TOPICTEXT.
  const QByteArray list =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
          "<RECORDS>\r\n"
          "<RECORD><ID>2</ID><TOPICNAME>拆迁</TOPICNAME><ENGINETYPE>9</ENGINETYPE>"
          "<TOPICTEXT>云南 强拆#云南 拆迁</TOPICTEXT><GATHERTYPE>0</GATHERTYPE><STATE>1</STATE>"
          "<FILTERDICT/><GATHERDAYNUM>7</GATHERDAYNUM><SEARCHFIELD>1</SEARCHFIELD></RECORD>\r\n"
          "<RECORD><STATE>1</STATE><TOPICTEXT>A&amp;B</TOPICTEXT><ID>5</ID>"
          "<TOPICNAME>R&amp;D</TOPICNAME></RECORD>\r\n"
          "<RECORD><ID>6</ID><TOPICNAME>无状态</TOPICNAME><TOPICTEXT>x</TOPICTEXT></RECORD>\r\n"
          "<RECORD><ID>7</ID><TOPICNAME>无条件</TOPICNAME><STATE>0</STATE></RECORD>\r\n"
          "</RECORDS>\r\n")
          .toUtf8();
  MainWindowFixture f(list);
  // Rows follow the records' order, while the elements inside a record are found by name: the
  // second record begins with STATE and still shows its id 5 in column 0.
  QCOMPARE(f.column(0), padded({"2", "5", "6", "7"}, 9));
  // The entity is decoded for display, so R&amp;D in the file appears as R&D.
  QCOMPARE(f.column(1), padded({"拆迁", "R&D", "无状态", "无条件"}, 9));
  QCOMPARE(f.column(2), padded({"云南 强拆#云南 拆迁", "A&B", "x", ""}, 9));
  // The third record has no STATE and shows 停用 just like the stored 0 of the fourth. The absent
  // TOPICTEXT of the fourth gives an empty cell above, not a dropped row.
  QCOMPARE(f.column(7), padded({"启用", "启用", "停用", "停用"}, 9));
  QVERIFY(f.answerer.texts.isEmpty());
}

void TestForm1::twelveTasksThenThreeDeleted() {
  MainWindowFixture f(taskListXml(numberedTasks(12)));
  QCOMPARE(f.form->StringGrid1->rowCount(), 12);
  // The numbered tasks start at id 2, so row r holds id r + 2 and row 11 holds 13.
  QCOMPARE(f.form->cellText(0, 11), QStringLiteral("13"));
  // Delete the first, the last and one in the middle.
  for (int row : {0, 10, 4}) clickCell(*f.form, 6, row);
  QCOMPARE(f.answerer.texts, QStringList(3, QStringLiteral("确认删除这个搜索设置?")));
  // Deleting does not shrink the grid: the three freed rows stay at the bottom as empty ones.
  QCOMPARE(f.form->StringGrid1->rowCount(), 12);
  QCOMPARE(f.column(0), padded({"3", "4", "5", "6", "8", "9", "10", "11", "12"}, 12));
  for (int r = 9; r < 12; ++r) {
    for (int c = 0; c < 8; ++c) QVERIFY(f.form->cellText(c, r).isEmpty());
  }
  // The file is checked apart from the grid, since a deletion that only changed the display would
  // pass everything above.
  const QByteArray saved = f.folder.readTaskList();
  QCOMPARE(saved.count("<RECORD>"), 9);
  QVERIFY(!saved.contains("<ID>2</ID>") && !saved.contains("<ID>13</ID>") && !saved.contains("<ID>7</ID>"));
  // Clicking an emptied row does nothing.
  clickCell(*f.form, 6, 10);
  QCOMPARE(f.answerer.texts.size(), 3);
}

void TestForm1::deleteAnsweredNoLeavesFileByteIdentical() {
  // Unusual but valid layout, so a rewrite would show.
  const QByteArray list =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n"
          "\t<RECORD><ID>2</ID><TOPICNAME>甲</TOPICNAME><TOPICTEXT>a</TOPICTEXT><STATE>1</STATE></RECORD>\n"
          "\t<RECORD><ID>3</ID><TOPICNAME>乙</TOPICNAME><TOPICTEXT>b</TOPICTEXT><STATE>0</STATE></RECORD>\n"
          "</RECORDS>")
          .toUtf8();
  MainWindowFixture f(list);
  // This has to be queued before the click; with nothing queued the deletion would go through, as
  // in the twelve-task test.
  f.answerer.answerNext(QMessageBox::No);
  clickCell(*f.form, 6, 1);
  QCOMPARE(f.answerer.texts, QStringList{QStringLiteral("确认删除这个搜索设置?")});
  QCOMPARE(f.folder.readTaskList(), list);
  QCOMPARE(f.column(0), padded({"2", "3"}, 9));
}

// Only a stored 1 counts as enabled. An absent, empty or unknown value shows as 停用, and the first
// toggle turns it into a proper 1, so after one click the file holds nothing but 0 or 1 for that
// task.
void TestForm1::toggleState_data() {
  QTest::addColumn<QString>("element");  // the STATE element as stored, or empty for none
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  QTest::newRow("enabled") << "<STATE>1</STATE>"
                           << "0"
                           << "启用"
                           << "停用";
  QTest::newRow("disabled") << "<STATE>0</STATE>"
                            << "1"
                            << "停用"
                            << "启用";
  QTest::newRow("empty") << "<STATE></STATE>"
                         << "1"
                         << "停用"
                         << "启用";
  QTest::newRow("other text") << "<STATE>on</STATE>"
                              << "1"
                              << "停用"
                              << "启用";
  // Here the toggle has to add the element, as there is none to change.
  QTest::newRow("no element") << ""
                              << "1"
                              << "停用"
                              << "启用";
}

void TestForm1::toggleState() {
  QFETCH(QString, element);
  QFETCH(QString, stored);
  QFETCH(QString, before);
  QFETCH(QString, after);
  const QByteArray list =
      (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n"
                      "<RECORD><ID>2</ID><TOPICNAME>别的</TOPICNAME><STATE>1</STATE></RECORD>\n"
                      "<RECORD><ID>3</ID><TOPICNAME>任务</TOPICNAME>") +
       element + QStringLiteral("<SEARCHFIELD>1</SEARCHFIELD></RECORD>\n</RECORDS>\n"))
          .toUtf8();
  MainWindowFixture f(list);
  QCOMPARE(f.form->cellText(7, 1), before);
  // The clicked task is the second record, so a toggle that changed the first STATE in the file
  // would be caught by the checks on the first row and the first record.
  clickCell(*f.form, 7, 1);
  QCOMPARE(f.form->cellText(7, 1), after);
  QCOMPARE(f.form->cellText(7, 0), QStringLiteral("启用"));
  // The file is parsed rather than compared as text, so the test does not tie the saved list to a
  // particular layout.
  QDomDocument doc;
  QVERIFY(doc.setContent(f.folder.readTaskList()));
  const QDomElement record = doc.documentElement().lastChildElement();
  // A missing element gives an empty text here, so a STATE that was never added fails against the
  // expected 1.
  QCOMPARE(record.firstChildElement(QStringLiteral("STATE")).text(), stored);
  QCOMPARE(doc.documentElement().firstChildElement().firstChildElement(QStringLiteral("STATE")).text(),
           QStringLiteral("1"));
  QVERIFY(f.answerer.texts.isEmpty());  // toggling never asks anything
}

void TestForm1::nameAndEditColumnsOpenEditor() {
  MainWindowFixture f(taskListXml(numberedTasks(3)));
  QStringList shownNames;
  QStringList editIds;
  // Runs while the editor is open, so it sees the id the window has set for the editor by then. It
  // saves nothing, which leaves the editor cancelled.
  const auto record = [&](TForm2* editor) {
    shownNames << editor->Edit1->text();
    editIds << f.form->editId;
  };
  f.answerer.onEditor(record);
  clickCell(*f.form, 1, 2);
  // One callback is queued for each opening that is expected, hence the same one a second time.
  f.answerer.onEditor(record);
  clickCell(*f.form, 5, 0);
  // Columns 0 and 2 do nothing.
  clickCell(*f.form, 0, 1);
  clickCell(*f.form, 2, 1);
  QCOMPARE(f.answerer.editorsSeen, 2);
  // Row 2 holds id 4 and row 0 holds id 2, so the names show that the clicked row decided the
  // task, not the order of the clicks.
  QCOMPARE(shownNames, QStringList({"任务4", "任务2"}));
  QCOMPARE(editIds, QStringList({"4", "2"}));
  QCOMPARE(f.form->editId, QStringLiteral("2"));  // a cancelled editor leaves it
  QVERIFY(f.answerer.texts.isEmpty());
}

void TestForm1::newTaskButtonOpensEmptyEditor() {
  MainWindowFixture f(taskListXml(numberedTasks(1)));
  // An id left over from an earlier edit. If the new-task button let it stand, the save would
  // overwrite task 2 instead of adding a record.
  f.form->editId = QStringLiteral("2");
  f.answerer.onEditor([](TForm2* editor) {
    editor->Edit1->setText(QStringLiteral("新任务"));
    editor->richedit1->setPlainText(QStringLiteral("条件"));
    // The second radio button stores the task as disabled, which the state column confirms below;
    // the first one stores it as enabled.
    editor->RadioButton2->setChecked(true);
    editor->SpeedButton1Click();
  });
  QTest::mouseClick(f.form->SpeedButton5, Qt::LeftButton);
  QCOMPARE(f.answerer.editorsSeen, 1);
  // The new record gets the highest id plus one, here 2 + 1 = 3, and goes to the end.
  QCOMPARE(f.column(0), padded({"2", "3"}, 9));
  QCOMPARE(f.form->cellText(1, 1), QStringLiteral("新任务"));
  QCOMPARE(f.form->cellText(7, 1), QStringLiteral("停用"));
  // Saving leaves the id empty, unlike cancelling, which keeps the id of the task that was opened.
  QVERIFY(f.form->editId.isEmpty());
}

void TestForm1::savingEnabledTaskFromGridAsksToStart() {
  MainWindowFixture f(
      taskListXml({makeTask(QStringLiteral("2"), QStringLiteral("旧"), QStringLiteral("条件"), "0")}));
  const QString program = f.folder.filePath(QStringLiteral("lorvikmetaspider_excel"));
  QVERIFY(QFile::copy(QStringLiteral(TASKMANAGER_FAKE_COLLECTOR), program));
  makeExecutable(program);
  // The panel's progress takes the task name from between the quotation marks of this line, so the
  // script has to print the new name in exactly this form.
  f.folder.writeFile(QStringLiteral("fake-run.txt"), "print ****正在采集“新名”相关内容*****\n");
  f.answerer.onEditor([](TForm2* editor) {
    editor->Edit1->setText(QStringLiteral("新名"));
    editor->RadioButton1->setChecked(true);
    editor->SpeedButton1Click();
  });
  // Meant for the question that follows saving an enabled task; the callback above has to save
  // first, or it would never be asked.
  f.answerer.answerNext(QMessageBox::Yes);
  clickCell(*f.form, 5, 0);
  QCOMPARE(f.answerer.texts, QStringList{QStringLiteral("是否启动数据采集服务?")});
  // The run goes in the main window's run panel.
  QVERIFY(f.form->runPanel());
  // The output comes from another process, so the name is waited for, not read at once.
  QTRY_COMPARE_WITH_TIMEOUT(f.form->runPanel()->progress().task(), QStringLiteral("新名"), 15000);
  QVERIFY(f.desktop.startedPrograms.isEmpty());
  QCOMPARE(f.form->cellText(1, 0), QStringLiteral("新名"));
  QCOMPARE(f.form->cellText(7, 0), QStringLiteral("启用"));
  QVERIFY(f.form->editId.isEmpty());
}

void TestForm1::newestReportOpensLatestWritten() {
  MainWindowFixture f(taskListXml(numberedTasks(2)));
  f.folder.makeFolder(QStringLiteral("result/任务2 旧报告文件夹"));  // folders count as oldest
  const QString older = QStringLiteral("任务2互联网信息报告_2024-5-1.xls");
  const QString newer = QStringLiteral("任务2互联网信息报告_2024-5-2.xls");
  const QString otherTask = QStringLiteral("任务3互联网信息报告_2024-5-3.xls");
  for (const QString& name : {older, newer, otherTask})
    f.folder.writeFile(QStringLiteral("result/") + name, "<html>");
  // The times are set explicitly because files written one right after another may get times too
  // close to tell apart. The other task's file is made the newest of all, so a search that ignored
  // the task name would open it.
  setModified(f.reportPath(older), -100);
  setModified(f.reportPath(newer), -10);
  setModified(f.reportPath(otherTask), 0);
  clickCell(*f.form, 3, 0);
  setModified(f.reportPath(older), 0);  // now the other one was written last
  clickCell(*f.form, 3, 0);
  // The second click gives the other file, so the folder is searched afresh each time and the date
  // in the file name plays no part.
  QCOMPARE(f.desktop.openedPaths, QStringList({f.reportPath(newer), f.reportPath(older)}));
  QVERIFY(f.answerer.texts.isEmpty());
}

void TestForm1::newestReportWithoutReportShowsMessage() {
  MainWindowFixture f(taskListXml(numberedTasks(2)));
  clickCell(*f.form, 3, 0);  // no result folder at all
  f.folder.makeFolder(QStringLiteral("result/任务2文件夹"));
  f.folder.writeFile(QStringLiteral("result/任务3互联网信息报告_2024-5-3.xls"), "<html>");
  clickCell(*f.form, 3, 0);  // only a folder and another task's report
  // Compared exactly, including the space at the end of the message.
  QCOMPARE(f.answerer.texts, QStringList(2, QStringLiteral("还没有生成监测报告，请先启动采集！ ")));
  QCOMPARE(f.answerer.icons.value(0), QMessageBox::Information);
  QVERIFY(f.desktop.openedPaths.isEmpty());
}

void TestForm1::newestReportFindsNameWithoutForbiddenCharacters() {
  const StoredTask t =
      makeTask(QStringLiteral("2"), QStringLiteral("新闻:事件|100%"), QStringLiteral("新闻"));
  MainWindowFixture f(taskListXml({t}));
  // The colon and the bar are dropped and the percent sign becomes its full-width form: 新闻:事件|100%
  // is looked for as 新闻事件100％. The repost folder below follows the same rule.
  const QString report = QStringLiteral("新闻事件100％互联网信息报告_2024-5-1.xls");
  f.folder.writeFile(QStringLiteral("result/") + report, "<html>");
  f.folder.makeFolder(QStringLiteral("result/转载文章/新闻事件100％"));
  clickCell(*f.form, 3, 0);
  clickCell(*f.form, 4, 0);
  QCOMPARE(f.desktop.openedPaths,
           QStringList({f.reportPath(report), f.reportPath(QStringLiteral("转载文章/新闻事件100％"))}));
}

void TestForm1::tasksWhoseNamesCleanAlikeOpenTheirOwnFiles() {
  // The collector gives the later of two tasks whose names clean alike its id as a suffix.
  MainWindowFixture f(
      taskListXml({makeTask(QStringLiteral("5"), QStringLiteral("交通拥堵"), QStringLiteral("交通")),
                   makeTask(QStringLiteral("2"), QStringLiteral("交通/拥堵"), QStringLiteral("交通"))}));
  const QString first = QStringLiteral("交通拥堵互联网信息报告_2024-5-1.xls");
  const QString second = QStringLiteral("交通拥堵_5互联网信息报告_2024-5-1.xls");
  for (const QString& name : {first, second}) f.folder.writeFile(QStringLiteral("result/") + name, "<html>");
  for (const QString& name : {QStringLiteral("交通拥堵"), QStringLiteral("交通拥堵_5")})
    f.folder.makeFolder(QStringLiteral("result/转载文章/") + name);
  clickCell(*f.form, 3, 0);
  clickCell(*f.form, 3, 1);
  clickCell(*f.form, 4, 0);
  clickCell(*f.form, 4, 1);
  // Row 0 is task 5 and so opens the suffixed report and folder; row 1 is task 2 and opens the
  // plain ones.
  QCOMPARE(f.desktop.openedPaths, QStringList({f.reportPath(second), f.reportPath(first),
                                               f.reportPath(QStringLiteral("转载文章/交通拥堵_5")),
                                               f.reportPath(QStringLiteral("转载文章/交通拥堵"))}));
  QVERIFY(f.answerer.texts.isEmpty());
}

void TestForm1::repostListNeedsTaskFolder() {
  MainWindowFixture f(taskListXml(numberedTasks(2)));
  // A file whose name merely begins with the task's name does not stand in for the task's folder.
  f.folder.writeFile(QStringLiteral("result/转载文章/任务2(3)标题.xls"), "<html>");
  f.folder.makeFolder(QStringLiteral("result/转载文章/任务3"));
  clickCell(*f.form, 4, 0);
  QCOMPARE(f.answerer.texts, QStringList{QStringLiteral("还没有生成转载列表，请先启动服务！ ")});
  QVERIFY(f.desktop.openedPaths.isEmpty());
  clickCell(*f.form, 4, 1);
  QCOMPARE(f.desktop.openedPaths, QStringList{f.reportPath(QStringLiteral("转载文章/任务3"))});
  // Still the one message of the first row: opening a folder that exists says nothing.
  QCOMPARE(f.answerer.texts.size(), 1);
}

void TestForm1::toolbarOpensFoldersHelpAndUpdate() {
  MainWindowFixture f(taskListXml(numberedTasks(1)));
  // Left to right: new task, start, reports, reposts, help, update.
  const QList<QWidget*> order{f.form->SpeedButton5, f.form->SpeedButton4, f.form->SpeedButton6,
                              f.form->SpeedButton3, f.form->SpeedButton2, f.form->SpeedButton1};
  // Checks the positions on screen, which the order of creation alone would not guarantee.
  for (int i = 1; i < order.size(); ++i) QVERIFY(order[i - 1]->x() < order[i]->x());
  for (QWidget* b : order) QCOMPARE(b->size(), QSize(73, 89));

  QTest::mouseClick(f.form->SpeedButton6, Qt::LeftButton);
  QTest::mouseClick(f.form->SpeedButton3, Qt::LeftButton);
  QTest::mouseClick(f.form->SpeedButton2, Qt::LeftButton);  // no guide, neither old help file
  // This test has created neither folder, yet both paths are handed to the desktop.
  QCOMPARE(f.desktop.openedPaths,
           QStringList({f.folder.filePath("result"), f.folder.filePath("result/转载文章")}));
  // The one message comes from the help button, and it names the guide that could not be found.
  QCOMPARE(f.answerer.texts.size(), 1);
  QVERIFY2(f.answerer.texts[0].contains(f.folder.filePath(QStringLiteral("USER.md"))),
           qPrintable(f.answerer.texts[0]));

  // Without the guide the old help files are opened.
  f.desktop.openedPaths.clear();
  f.folder.writeFile(QStringLiteral("readme.jpg"), "jpg");
  QTest::mouseClick(f.form->SpeedButton2, Qt::LeftButton);
  f.folder.writeFile(QStringLiteral("Lorvik帮助说明文件.doc"), "doc");
  QTest::mouseClick(f.form->SpeedButton2, Qt::LeftButton);
  // The first click finds only the picture. By the second the document is there as well and both
  // are opened, which makes three entries.
  QCOMPARE(f.desktop.openedPaths,
           QStringList({f.folder.filePath("readme.jpg"), f.folder.filePath("readme.jpg"),
                        f.folder.filePath("Lorvik帮助说明文件.doc")}));

  // The guide of the program folder is shown in a window of the task manager.
  f.desktop.openedPaths.clear();
  f.folder.writeFile(QStringLiteral("USER.md"),
                     QStringLiteral("# 用户指南\n\n## 任务管理器\n\n**新增任务** 打开编辑窗口。\n").toUtf8());
  // F1 does the same as the help button. Both old help files are still in the folder, so the guide
  // is shown to take precedence over them.
  pressKey(*f.form, Qt::Key_F1);
  auto* help = f.form->findChild<lorvik::taskmanager::HelpWindow*>();
  QVERIFY(help);
  QVERIFY(help->isVisible());
  QVERIFY(help->toPlainText().contains(QStringLiteral("任务管理器")));
  QVERIFY(!help->toPlainText().contains(QStringLiteral("**")));  // rendered, not shown as source
  QVERIFY(f.desktop.openedPaths.isEmpty());
  help->close();

  // 在线升级 only tells the version and where updates come from; nothing is started.
  f.folder.writeFile(QStringLiteral("LorvikUpdate"), "#!/bin/sh\n");
  QTest::mouseClick(f.form->SpeedButton1, Qt::LeftButton);
  // Written while the window is already open, so the address has to be read when the button is
  // clicked and not just once at the start.
  f.folder.writeFile(QStringLiteral("lorvikmain.ini"), "updates=https://example.org/lorvik/releases\n");
  QTest::mouseClick(f.form->SpeedButton1, Qt::LeftButton);
  QVERIFY(f.desktop.startedPrograms.isEmpty());
  QVERIFY(f.desktop.openedUrls.isEmpty());
  // One message from help and two from the update button: index 1 is the answer without an address
  // in the settings, index 2 the one with it.
  QCOMPARE(f.answerer.texts.size(), 3);
  QVERIFY2(f.answerer.texts[1].contains(QStringLiteral("版本 1.0")) &&
               f.answerer.texts[1].contains(QStringLiteral("apt")),
           qPrintable(f.answerer.texts[1]));
  QVERIFY2(f.answerer.texts[2].contains(QStringLiteral("https://example.org/lorvik/releases")),
           qPrintable(f.answerer.texts[2]));
}

void TestForm1::footerOpensHomepageOnlyWhenSet() {
  {
    // The inner block destroys the first window and its folder before the second window is built.
    MainWindowFixture f(taskListXml({}));
    QTest::mouseClick(f.form->Label6, Qt::LeftButton);
    QVERIFY(f.desktop.openedUrls.isEmpty());
  }
  TempProgramFolder folder;
  folder.writeTaskList(taskListXml({}));
  // The settings are in place before the window is built. The fixture creates its window in the
  // constructor and can only prepare the task list, so this half sets everything up by hand.
  folder.writeFile(QStringLiteral("lorvikmain.ini"), "homepage=https://example.org/lorvik\n");
  // Declared before the form so that it is destroyed after it; the form keeps using this pointer.
  RecordingDesktop desktop;
  TForm1 form(ProgramContext{folder.path(), &desktop});
  form.show();
  QTest::mouseClick(form.Label6, Qt::LeftButton);
  QCOMPARE(desktop.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.org/lorvik"))});
}

void TestForm1::missingListIsReported() {
  MainWindowFixture f(QByteArray(), false, QMessageBox::No);
  QCOMPARE(f.answerer.texts.size(), 1);
  QVERIFY2(f.answerer.texts[0].contains(f.folder.filePath(QStringLiteral("0renwu.xml"))),
           qPrintable(f.answerer.texts[0]));
  QCOMPARE(f.answerer.icons.value(0), QMessageBox::Critical);
  // Declining is no reason to quit: the window opens with the usual nine empty rows.
  QCOMPARE(f.form->StringGrid1->rowCount(), 9);
  QVERIFY(f.form->cellText(0, 0).isEmpty());
  // After a No the file must not come into being as a side effect of loading.
  QVERIFY(!QFileInfo::exists(f.folder.filePath(QStringLiteral("0renwu.xml"))));
}

void TestForm1::malformedListIsReportedAndNeverOverwritten() {
  MainWindowFixture f(taskListXml(numberedTasks(2)));
  const QByteArray broken =
      QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n<RECORD><ID>2</ID>\n");
  // The window has loaded a good list, and the file is damaged behind its back. The grid still
  // shows both tasks, so the clicks below reach real rows and their actions meet the damaged file.
  f.folder.writeTaskList(broken);
  clickCell(*f.form, 7, 0);  // toggle
  clickCell(*f.form, 6, 1);  // delete
  QCOMPARE(f.answerer.texts.size(), 2);
  for (const QString& text : f.answerer.texts) {
    // Besides the path, the message must contain 行, the word for a line, as it should say where
    // reading stopped.
    QVERIFY2(
        text.contains(f.folder.filePath(QStringLiteral("0renwu.xml"))) && text.contains(QStringLiteral("行")),
        qPrintable(text));
  }
  // Saving what the grid still shows would have replaced the damaged file and with it whatever
  // could be recovered by hand.
  QCOMPARE(f.folder.readTaskList(), broken);
  f.form->loadxml();  // a failed load leaves the grid empty
  QCOMPARE(f.answerer.texts.size(), 3);
  QVERIFY(f.form->cellText(0, 0).isEmpty());
}

void TestForm1::missingListOfferCreatesAnEmptyList() {
  MainWindowFixture f(QByteArray(), false, QMessageBox::Yes);
  QCOMPARE(f.answerer.texts.size(), 1);
  QVERIFY(f.answerer.texts[0].contains(QStringLiteral("是否创建一个空的任务列表")));
  QDomDocument doc;
  QVERIFY(doc.setContent(f.folder.readTaskList()));
  QCOMPARE(doc.documentElement().tagName(), QStringLiteral("RECORDS"));
  // The new list has nothing inside its root, not even a line break.
  QVERIFY(doc.documentElement().firstChild().isNull());
  // Now a task can be created.
  f.answerer.onEditor([](TForm2* editor) {
    editor->Edit1->setText(QStringLiteral("第一个任务"));
    editor->richedit1->setPlainText(QStringLiteral("条件"));
    editor->RadioButton2->setChecked(true);
    editor->SpeedButton1Click();
  });
  QTest::mouseClick(f.form->SpeedButton5, Qt::LeftButton);
  // With no record to count from, the first id is 2.
  QCOMPARE(f.column(0), padded({"2"}, 9));
  QCOMPARE(f.form->cellText(1, 0), QStringLiteral("第一个任务"));
  // Still only the question from the start: saving a disabled task does not offer to run the
  // collector.
  QCOMPARE(f.answerer.texts.size(), 1);
}

void TestForm1::commentsAreNoRowsAndNeverBlockAdding() {
  const QByteArray list =
      QStringLiteral(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n"
          "<!-- 监测任务 -->\n"
          "<RECORD><ID>2</ID><TOPICNAME>甲</TOPICNAME><TOPICTEXT>a</TOPICTEXT><STATE>1</STATE></RECORD>\n"
          "<!-- 停用的任务 -->\n"
          "<RECORD><ID>5</ID><TOPICNAME>乙</TOPICNAME><TOPICTEXT>b</TOPICTEXT><STATE>0</STATE></RECORD>\n"
          "<!-- 最后的说明 -->\n"
          "</RECORDS>\n")
          .toUtf8();
  MainWindowFixture f(list);
  QCOMPARE(f.column(0), padded({"2", "5"}, 9));
  QCOMPARE(f.column(1), padded({"甲", "乙"}, 9));
  clickCell(*f.form, 7, 1);  // the second row is the second task, not a comment
  QCOMPARE(f.form->cellText(7, 1), QStringLiteral("启用"));
  f.answerer.onEditor([](TForm2* editor) {
    editor->Edit1->setText(QStringLiteral("丙"));
    editor->richedit1->setPlainText(QStringLiteral("c"));
    editor->RadioButton2->setChecked(true);
    editor->SpeedButton1Click();
  });
  QTest::mouseClick(f.form->SpeedButton5, Qt::LeftButton);
  // The next id comes from the last task, 5 + 1 = 6, although the last node inside the root is a
  // comment.
  QCOMPARE(f.column(0), padded({"2", "5", "6"}, 9));
  QVERIFY(f.answerer.texts.isEmpty());
  const QByteArray saved = f.folder.readTaskList();
  // The file has been rewritten twice by now, by the toggle and by the new task, and the comments
  // must survive both.
  QVERIFY(saved.contains(QStringLiteral("<!-- 最后的说明 -->").toUtf8()));
  QVERIFY(saved.contains(QStringLiteral("<!-- 监测任务 -->").toUtf8()));
}

void TestForm1::deleteQuestionNamesTheTaskAndDefaultsToNo() {
  MainWindowFixture f(taskListXml(numberedTasks(3)));
  f.answerer.answerNext(QMessageBox::No);
  clickCell(*f.form, 6, 1);
  QCOMPARE(f.answerer.texts, QStringList{QStringLiteral("确认删除这个搜索设置?")});
  // The detail text is built from the id and name of the clicked row: row 1 holds id 3.
  QCOMPARE(f.answerer.details, QStringList{QStringLiteral("任务 3：任务3")});
  // With No as the default, pressing Enter out of habit deletes nothing.
  QCOMPARE(f.answerer.defaults, QList<QMessageBox::StandardButton>{QMessageBox::No});
  QCOMPARE(f.column(0), padded({"2", "3", "4"}, 9));
}

void TestForm1::reportOfTheTaskItselfNotOfALongerName() {
  MainWindowFixture f(
      taskListXml({makeTask("2", "城市交通", "交通"), makeTask("3", "城市交通拥堵", "拥堵")}));
  const QString shortReport = QStringLiteral("城市交通互联网信息报告_2026-12-30.xls");
  const QString longReport = QStringLiteral("城市交通拥堵互联网信息报告_2026-12-31.xls");
  f.folder.makeFolder(QStringLiteral("result/转载文章/城市交通拥堵"));
  clickCell(*f.form, 3, 0);  // only the longer name has a report
  clickCell(*f.form, 4, 0);  // and only it has a repost folder
  QCOMPARE(f.answerer.texts, QStringList({QStringLiteral("还没有生成监测报告，请先启动采集！ "),
                                          QStringLiteral("还没有生成转载列表，请先启动服务！ ")}));
  f.folder.writeFile(QStringLiteral("result/") + longReport, "<html>");
  f.folder.writeFile(QStringLiteral("result/") + shortReport, "<html>");
  f.folder.makeFolder(QStringLiteral("result/转载文章/城市交通"));
  setModified(f.reportPath(shortReport), -100);  // the longer name's report is the newest file
  clickCell(*f.form, 3, 0);
  clickCell(*f.form, 3, 1);
  clickCell(*f.form, 4, 0);
  // Row 0 passes over the newer file of the longer name, and row 1 still finds that file as its
  // own.
  QCOMPARE(f.desktop.openedPaths, QStringList({f.reportPath(shortReport), f.reportPath(longReport),
                                               f.reportPath(QStringLiteral("转载文章/城市交通"))}));
  QCOMPARE(f.answerer.texts.size(), 2);
}

void TestForm1::sixtyCharacterNameFindsItsReport() {
  // The phrase has 15 characters, so four of them make 60.
  const QString name = QString(QStringLiteral("关于城市交通拥堵治理的网络舆情")).repeated(4);
  QCOMPARE(name.size(), 60);
  MainWindowFixture f(taskListXml({makeTask("2", name, "交通")}));
  // The collector keeps 98 bytes of the GBK name: 49 characters.
  const QString report = name.left(49) + QStringLiteral("互联网信息报告_2026-12-31.xls");
  f.folder.writeFile(QStringLiteral("result/") + report, "<html>");
  clickCell(*f.form, 3, 0);
  QCOMPARE(f.desktop.openedPaths, QStringList{f.reportPath(report)});
  QVERIFY(f.answerer.texts.isEmpty());
  // The name is wider than its column: the whole of it is in the tooltip.
  QCOMPARE(f.form->StringGrid1->item(0, 1)->toolTip(), name);
}

void TestForm1::keyboardDrivesTheGrid() {
  MainWindowFixture f(taskListXml(numberedTasks(3)));
  f.form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
  // The policy is a set of flags; a non-zero result means the Tab key can reach the grid.
  QVERIFY(f.form->StringGrid1->focusPolicy() & Qt::TabFocus);
  f.form->StringGrid1->setFocus();
  pressKey(*f.form, Qt::Key_Down);
  // The grid starts in row 0, so one step down leads to row 1, task 3. Every key below works on
  // that row, which therefore has to stay current through the editors and the toggles.
  QCOMPARE(f.form->StringGrid1->currentRow(), 1);
  QStringList edited;
  f.answerer.onEditor([&](TForm2* editor) { edited << editor->Edit1->text(); });
  pressKey(*f.form, Qt::Key_F2);  // edit the current row
  f.answerer.onEditor([&](TForm2* editor) { edited << editor->Edit1->text(); });
  pressKey(*f.form, Qt::Key_Return);  // Enter on the name cell opens it too
  // The prefix tells this opening from the other two, and nothing after it in the expected text
  // means that the name field was empty.
  f.answerer.onEditor([&](TForm2* editor) { edited << QStringLiteral("new:") + editor->Edit1->text(); });
  pressKey(*f.form, Qt::Key_N, Qt::ControlModifier);
  QCOMPARE(edited, QStringList({"任务3", "任务3", "new:"}));

  pressKey(*f.form, Qt::Key_Space);  // toggle
  // The numbered tasks start out enabled, so the first toggle disables the task and Ctrl+T brings
  // it back.
  QCOMPARE(f.form->cellText(7, 1), QStringLiteral("停用"));
  pressKey(*f.form, Qt::Key_T, Qt::ControlModifier);
  QCOMPARE(f.form->cellText(7, 1), QStringLiteral("启用"));
  f.answerer.answerNext(QMessageBox::No);
  pressKey(*f.form, Qt::Key_Delete);
  QCOMPARE(f.answerer.details, QStringList{QStringLiteral("任务 3：任务3")});
  QCOMPARE(f.column(0), padded({"2", "3", "4"}, 9));
}

// Stands before the last test's definition, which works because the class has already declared
// that slot.
LORVIK_QTEST(TestForm1)

void TestForm1::secondStartAndClosingDuringARun() {
  MainWindowFixture f(taskListXml(numberedTasks(1)));
  const QString program = f.folder.filePath(QStringLiteral("lorvikmetaspider_excel"));
  QVERIFY(QFile::copy(QStringLiteral(TASKMANAGER_FAKE_COLLECTOR), program));
  makeExecutable(program);
  f.folder.writeFile(QStringLiteral("fake-run.txt"), "print 第1组分页采集开始\nwait-exit\n");
  QTest::mouseClick(f.form->SpeedButton4, Qt::LeftButton);
  RunPanel* panel = f.form->runPanel();
  QVERIFY(panel);
  // Waiting for group 1 and not merely for the start makes sure that output has come through and
  // the run is well under way.
  QTRY_VERIFY_WITH_TIMEOUT(panel->progress().group() == 1, 15000);
  // Hidden so that the second start has something to bring back.
  panel->hide();
  QTest::mouseClick(f.form->SpeedButton4, Qt::LeftButton);  // refused, and the run is shown again
  QCOMPARE(f.answerer.texts.size(), 1);
  QVERIFY2(f.answerer.texts[0].contains(QStringLiteral("正在运行")), qPrintable(f.answerer.texts[0]));
  QVERIFY(panel->isVisible());

  f.answerer.answerNext(QMessageBox::No);
  // close() returns false when the window refuses to close.
  QVERIFY(!f.form->close());  // No keeps the window and the run
  QVERIFY(f.form->isVisible() && panel->isRunning());
  // Index 1 is the closing question; index 0 was the refusal of the second start.
  QCOMPARE(f.answerer.defaults.value(1), QMessageBox::No);
  f.answerer.answerNext(QMessageBox::Yes);
  // Closing only hides the window. The form and its panel live on until the reset below, so the
  // pointer may still be used in the next check.
  QVERIFY(f.form->close());
  QVERIFY(!panel->isVisible());
  QCOMPARE(f.answerer.texts.size(), 3);
  // The window going stops the collector through the command file.
  f.form.reset();
  QCOMPARE(f.folder.readFile(QStringLiteral("commands-seen.txt")), QByteArray("@:exit\n"));
}

}  // namespace lorvik::taskmanager

#include "form1_test.moc"
