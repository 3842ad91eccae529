// The task editor: new IDs, what a save writes in both modes, the value tables as the
// dialog shows and stores them, reset, cancel, the start question, and refused saves.
#include <QDomDocument>
#include <QPointer>
#include <QApplication>
#include <QTest>

#include <memory>

#include "qtest_registry.h"
#include "form1.h"
#include "form2.h"
#include "gbk_text.h"
#include "picture_widgets.h"
#include "test_support.h"

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

const QString kEmptyList =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n</RECORDS>\n");

struct EditorFixture {
  explicit EditorFixture(const QByteArray& taskList) {
    folder.writeTaskList(taskList);
    folder.writeFile(QStringLiteral("lorvikmetaspider_excel"), "#!/bin/sh\n");
  }
  // A shown editor for editId (empty: new task).
  QPointer<TForm2> open(const QString& id) {
    editId = id;
    auto* editor = new TForm2(&editId, ProgramContext{folder.path(), &desktop});
    editor->show();
    return editor;
  }
  // Types a task into a new editor and saves it.
  void addTask(const QString& name, const QString& conditions, bool enabled = false) {
    QPointer<TForm2> editor = open(QString());
    editor->Edit1->setText(name);
    editor->richedit1->setPlainText(conditions);
    (enabled ? editor->RadioButton1 : editor->RadioButton2)->setChecked(true);
    editor->SpeedButton1Click();
  }
  QDomElement record(int index) {
    QDomDocument doc;
    if (!doc.setContent(folder.readTaskList())) return {};
    QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("RECORD"));
    for (int i = 0; i < index && !e.isNull(); ++i) e = e.nextSiblingElement(QStringLiteral("RECORD"));
    kept = doc;  // keep the document alive with the element
    return e;
  }
  QStringList ids() {
    QStringList out;
    for (QDomElement e = record(0); !e.isNull(); e = e.nextSiblingElement())
      out << e.firstChildElement("ID").text();
    return out;
  }

  TempProgramFolder folder;
  RecordingDesktop desktop;
  ModalAnswerer answerer;
  QString editId;
  QDomDocument kept;
};

QStringList childNames(const QDomElement& record) {
  QStringList names;
  for (QDomElement c = record.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
    names << c.tagName();
  return names;
}

QString child(const QDomElement& record, const char* name) { return record.firstChildElement(name).text(); }

}  // namespace

class TestForm2 : public QObject {
  Q_OBJECT
 private slots:
  void dialogLayout();
  void newTaskIds();
  void newTaskIdAfterDeletingHighest();
  void newTaskWritesAllElementsInOrder();
  void nameIsJoinedConditionKept();
  void editWritesInPlaceAndAddsMissingAtEnd();
  void editWithDuplicateIdsShowsLast();
  void periodShownAndStored_data();
  void periodShownAndStored();
  void searchFieldShown_data();
  void searchFieldShown();
  void stateShown_data();
  void stateShown();
  void resetKeepsListsAndState();
  void cancelWritesNothing();
  void startQuestionOnlyForEnabledTasks_data();
  void startQuestionOnlyForEnabledTasks();
  void emptyNameOrConditionRefused_data();
  void emptyNameOrConditionRefused();
  void lastIdNotANumberRefused();
  void malformedListRefused();
  void fixedSiteTaskSavedUnchangedKeepsKindAndEngines();
  void engineTypesOfferedFromEngineList();
  void sameReportNameRefused_data();
  void sameReportNameRefused();
  void escapeAsksBeforeDroppingTypedText();
  void tabLeavesTheConditions();
};

namespace {

// engine.xml as the program folder holds it: GBK, with engines of four types.
void writeEngineList(const TempProgramFolder& folder) {
  const QString xml = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"GBK\"?>\n<RECORDS>\n"
      "<!-- engines -->\n"
      "<RECORD><ID>9</ID><ENGINENAME>演示搜索</ENGINENAME><TYPEID>5</TYPEID><TYPENAME>演示</TYPENAME></"
      "RECORD>\n"
      "<RECORD><ID>1</ID><ENGINENAME>新闻甲</ENGINENAME><TYPEID>9</TYPEID><TYPENAME>新闻</TYPENAME></"
      "RECORD>\n"
      "<RECORD><ID>2</ID><ENGINENAME>网页乙</ENGINENAME><TYPEID>9</TYPEID><TYPENAME>网页</TYPENAME></"
      "RECORD>\n"
      "<RECORD><ID>3</ID><ENGINENAME>微博丙</ENGINENAME><TYPEID>6</TYPEID><TYPENAME>微博</TYPENAME></"
      "RECORD>\n"
      "<RECORD><ID>4</ID><ENGINENAME>旧版式</ENGINENAME><TYPEID>2</TYPEID><TYPENAME>网页</TYPENAME></"
      "RECORD>\n"
      "</RECORDS>\n");
  folder.writeFile(QStringLiteral("engine.xml"), lorvik::taskmanager::to_gbk(xml));
}

QCheckBox* engineBox(TForm2* editor, int typeId) {
  for (QCheckBox* box : editor->engineTypeBoxes) {
    if (box->property("typeId").toInt() == typeId) return box;
  }
  return nullptr;
}

}  // namespace

void TestForm2::dialogLayout() {
  EditorFixture f(kEmptyList.toUtf8());
  QPointer<TForm2> editor = f.open(QString());
  QCOMPARE(editor->windowTitle(), QStringLiteral("新增搜索任务"));
  QCOMPARE(editor->headingLabel->text(), QStringLiteral("新增任务"));
  QCOMPARE(editor->size(), QSize(844, 451));
  QCOMPARE(editor->ComboBox2->count(), 2);
  QCOMPARE(editor->ComboBox1->count(), 10);
  QCOMPARE(editor->ComboBox2->currentIndex(), 0);
  QCOMPARE(editor->ComboBox1->currentIndex(), 0);
  QVERIFY(editor->RadioButton1->isChecked());
  QVERIFY(editor->ComboBox2->x() < editor->ComboBox1->x());
  QCOMPARE(editor->ComboBox2->y(), editor->ComboBox1->y());
  QVERIFY(editor->SpeedButton1->x() < editor->SpeedButton2->x() &&
          editor->SpeedButton2->x() < editor->SpeedButton3->x());
  editor->SpeedButton3Click();
}

void TestForm2::newTaskIds() {
  EditorFixture f(kEmptyList.toUtf8());
  f.addTask(QStringLiteral("甲"), QStringLiteral("a"));
  QCOMPARE(f.ids(), QStringList{"2"});
  f.addTask(QStringLiteral("乙"), QStringLiteral("b"));
  QCOMPARE(f.ids(), QStringList({"2", "3"}));
  QVERIFY(f.answerer.texts.isEmpty());
}

void TestForm2::newTaskIdAfterDeletingHighest() {
  EditorFixture f(taskListXml(numberedTasks(3)));  // IDs 2, 3, 4
  RecordingDesktop desktop;
  TForm1 main(ProgramContext{f.folder.path(), &desktop});
  main.show();
  clickCell(main, 6, 2);  // delete ID 4
  f.addTask(QStringLiteral("丙"), QStringLiteral("c"));
  QCOMPARE(f.ids(), QStringList({"2", "3", "4"}));
  clickCell(main, 6, 0);  // delete ID 2: the others keep their IDs
  f.addTask(QStringLiteral("丁"), QStringLiteral("d"));
  QCOMPARE(f.ids(), QStringList({"3", "4", "5"}));
}

void TestForm2::newTaskWritesAllElementsInOrder() {
  EditorFixture f(kEmptyList.toUtf8());
  QPointer<TForm2> editor = f.open(QString());
  editor->Edit1->setText(QStringLiteral("拆迁"));
  editor->richedit1->setPlainText(QStringLiteral("云南 强拆#云南 拆迁"));
  editor->Edit2->setText(QStringLiteral("补偿#赔偿"));
  editor->ComboBox2->setCurrentIndex(1);
  editor->ComboBox1->setCurrentIndex(9);  // 无限期
  editor->RadioButton2->setChecked(true);
  QTest::mouseClick(editor->SpeedButton1, Qt::LeftButton);
  const QDomElement r = f.record(0);
  QCOMPARE(childNames(r), QStringList({"ID", "TOPICNAME", "ENGINETYPE", "TOPICTEXT", "GATHERTYPE", "STATE",
                                       "FILTERDICT", "GATHERDAYNUM", "SEARCHFIELD"}));
  const QStringList values{child(r, "ID"),         child(r, "TOPICNAME"),    child(r, "ENGINETYPE"),
                           child(r, "TOPICTEXT"),  child(r, "GATHERTYPE"),   child(r, "STATE"),
                           child(r, "FILTERDICT"), child(r, "GATHERDAYNUM"), child(r, "SEARCHFIELD")};
  QCOMPARE(values,
           QStringList({"2", "拆迁", "9", "云南 强拆#云南 拆迁", "0", "0", "补偿#赔偿", "3650", "2"}));
  QTest::qWait(10);
  QVERIFY(editor.isNull());  // closed and gone after saving
}

void TestForm2::nameIsJoinedConditionKept() {
  EditorFixture f(kEmptyList.toUtf8());
  QPointer<TForm2> editor = f.open(QString());
  editor->Edit1->setText(QStringLiteral(" 云南 拆迁 "));
  editor->richedit1->setPlainText(QStringLiteral(" 云南 拆迁 \n第二行"));
  editor->RadioButton2->setChecked(true);
  editor->SpeedButton1Click();
  QCOMPARE(child(f.record(0), "TOPICNAME"), QStringLiteral("云南拆迁"));
  // Lines of the conditions are stored joined by CR LF, blanks untouched.
  QVERIFY(f.folder.readTaskList().contains(
      QStringLiteral("<TOPICTEXT> 云南 拆迁 \r\n第二行</TOPICTEXT>").toUtf8()));
}

void TestForm2::editWritesInPlaceAndAddsMissingAtEnd() {
  const QByteArray list = QStringLiteral(
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n"
                              "<RECORD><ID>5</ID><STATE>0</STATE><TOPICNAME>旧名</TOPICNAME><NOTE>留着</NOTE>"
                              "<GATHERDAYNUM>30</GATHERDAYNUM></RECORD>\n"
                              "<RECORD><ID>6</ID><TOPICNAME>别的</TOPICNAME><STATE>1</STATE></RECORD>\n"
                              "</RECORDS>\n")
                              .toUtf8();
  EditorFixture f(list);
  QPointer<TForm2> editor = f.open(QStringLiteral("5"));
  QCOMPARE(editor->Edit1->text(), QStringLiteral("旧名"));
  QVERIFY(editor->RadioButton2->isChecked());
  QCOMPARE(editor->ComboBox1->currentIndex(), 4);  // 一个月
  editor->Edit1->setText(QStringLiteral("新 名"));
  editor->richedit1->setPlainText(QStringLiteral("条件"));
  editor->Edit2->setText(QStringLiteral("词"));
  editor->RadioButton1->setChecked(true);
  f.answerer.answerNext(QMessageBox::No);
  editor->SpeedButton1Click();
  QVERIFY(f.editId.isEmpty());
  const QDomElement r = f.record(0);
  QCOMPARE(childNames(r), QStringList({"ID", "STATE", "TOPICNAME", "NOTE", "GATHERDAYNUM", "ENGINETYPE",
                                       "TOPICTEXT", "GATHERTYPE", "FILTERDICT", "SEARCHFIELD"}));
  const QStringList values{child(r, "ID"),         child(r, "STATE"),        child(r, "TOPICNAME"),
                           child(r, "NOTE"),       child(r, "GATHERDAYNUM"), child(r, "ENGINETYPE"),
                           child(r, "TOPICTEXT"),  child(r, "GATHERTYPE"),   child(r, "FILTERDICT"),
                           child(r, "SEARCHFIELD")};
  // The record had no SEARCHFIELD: shown as full-text search, stored as "2".
  QCOMPARE(values, QStringList({"5", "1", "新名", "留着", "30", "9", "条件", "0", "词", "2"}));
  const QDomElement other = f.record(1);
  QCOMPARE(childNames(other), QStringList({"ID", "TOPICNAME", "STATE"}));
  QCOMPARE(child(other, "TOPICNAME"), QStringLiteral("别的"));
}

void TestForm2::editWithDuplicateIdsShowsLast() {
  const QByteArray list = QStringLiteral(
                              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n"
                              "<RECORD><ID>2</ID><TOPICNAME>前</TOPICNAME></RECORD>\n"
                              "<RECORD><ID>2</ID><TOPICNAME>后</TOPICNAME></RECORD>\n</RECORDS>\n")
                              .toUtf8();
  EditorFixture f(list);
  QPointer<TForm2> editor = f.open(QStringLiteral("2"));
  QCOMPARE(editor->Edit1->text(), QStringLiteral("后"));
  editor->richedit1->setPlainText(QStringLiteral("同"));
  editor->RadioButton2->setChecked(true);
  editor->SpeedButton1Click();
  // Both records with the ID are written.
  QCOMPARE(child(f.record(0), "TOPICNAME"), QStringLiteral("后"));
  QCOMPARE(child(f.record(1), "TOPICTEXT"), QStringLiteral("同"));
  QCOMPARE(child(f.record(0), "TOPICTEXT"), QStringLiteral("同"));
}

void TestForm2::periodShownAndStored_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("saved");
  QTest::newRow("unlimited") << "3650"
                             << "无限期"
                             << "3650";
  QTest::newRow("half a month") << "15"
                                << "半月内"
                                << "15";
  QTest::newRow("45 days") << "45"
                           << "当天"
                           << "1";
  QTest::newRow("empty") << ""
                         << "当天"
                         << "1";
}

void TestForm2::periodShownAndStored() {
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  QFETCH(QString, saved);
  StoredTask task =
      makeTask(QStringLiteral("2"), QStringLiteral("任务"), QStringLiteral("条件"), QStringLiteral("0"));
  task.gatherDayNum = stored;
  EditorFixture f(taskListXml({task}));
  QPointer<TForm2> editor = f.open(QStringLiteral("2"));
  QCOMPARE(editor->ComboBox1->currentText(), shown);
  editor->SpeedButton1Click();
  QCOMPARE(child(f.record(0), "GATHERDAYNUM"), saved);
}

void TestForm2::searchFieldShown_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("shown");
  QTest::newRow("1") << "1"
                     << "标题&时间搜索";
  QTest::newRow("2") << "2"
                     << "正文&相关度搜索";
  QTest::newRow("0") << "0"
                     << "正文&相关度搜索";
  QTest::newRow("empty") << ""
                         << "正文&相关度搜索";
}

void TestForm2::searchFieldShown() {
  QFETCH(QString, stored);
  QFETCH(QString, shown);
  StoredTask task =
      makeTask(QStringLiteral("2"), QStringLiteral("任务"), QStringLiteral("条件"), QStringLiteral("0"));
  task.searchField = stored;
  EditorFixture f(taskListXml({task}));
  QPointer<TForm2> editor = f.open(QStringLiteral("2"));
  QCOMPARE(editor->ComboBox2->currentText(), shown);
  editor->SpeedButton1Click();
  QCOMPARE(child(f.record(0), "SEARCHFIELD"),
           stored == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2"));
}

void TestForm2::stateShown_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<bool>("enabledBefore");  // radio buttons before the task is shown
  QTest::addColumn<bool>("enabledShown");
  QTest::newRow("1") << "1" << false << true;
  QTest::newRow("0") << "0" << true << false;
  QTest::newRow("other keeps enabled") << "x" << true << true;
  QTest::newRow("other keeps disabled") << "x" << false << false;
}

void TestForm2::stateShown() {
  QFETCH(QString, stored);
  QFETCH(bool, enabledBefore);
  QFETCH(bool, enabledShown);
  EditorFixture f(
      taskListXml({makeTask(QStringLiteral("2"), QStringLiteral("任务"), QStringLiteral("条件"), stored)}));
  f.editId = QStringLiteral("2");
  auto* editor = new TForm2(&f.editId, ProgramContext{f.folder.path(), &f.desktop});
  (enabledBefore ? editor->RadioButton1 : editor->RadioButton2)->setChecked(true);
  editor->show();
  QCOMPARE(editor->RadioButton1->isChecked(), enabledShown);
  QCOMPARE(editor->RadioButton2->isChecked(), !enabledShown);
  editor->SpeedButton3Click();
}

void TestForm2::resetKeepsListsAndState() {
  EditorFixture f(kEmptyList.toUtf8());
  QPointer<TForm2> editor = f.open(QString());
  editor->Edit1->setText(QStringLiteral("名"));
  editor->richedit1->setPlainText(QStringLiteral("条件"));
  editor->Edit2->setText(QStringLiteral("词"));
  editor->ComboBox1->setCurrentIndex(3);
  editor->ComboBox2->setCurrentIndex(1);
  editor->RadioButton2->setChecked(true);
  QTest::mouseClick(editor->SpeedButton2, Qt::LeftButton);
  QVERIFY(editor->Edit1->text().isEmpty());
  QVERIFY(editor->richedit1->toPlainText().isEmpty());
  QVERIFY(editor->Edit2->text().isEmpty());
  QCOMPARE(editor->ComboBox1->currentIndex(), 3);
  QCOMPARE(editor->ComboBox2->currentIndex(), 1);
  QVERIFY(editor->RadioButton2->isChecked());
  QVERIFY(editor->isVisible());
  QCOMPARE(f.folder.readTaskList(), kEmptyList.toUtf8());
  editor->SpeedButton3Click();
}

void TestForm2::cancelWritesNothing() {
  const QByteArray list = taskListXml(numberedTasks(2));
  EditorFixture f(list);
  QPointer<TForm2> editor = f.open(QStringLiteral("3"));
  editor->Edit1->setText(QStringLiteral("改了"));
  QTest::mouseClick(editor->SpeedButton3, Qt::LeftButton);
  QTest::qWait(10);
  QVERIFY(editor.isNull());
  QCOMPARE(f.folder.readTaskList(), list);
  QCOMPARE(f.editId, QStringLiteral("3"));
  QVERIFY(f.answerer.texts.isEmpty());
}

void TestForm2::startQuestionOnlyForEnabledTasks_data() {
  QTest::addColumn<bool>("editMode");
  QTest::addColumn<bool>("enabled");
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("started");
  QTest::newRow("new, disabled") << false << false << int(QMessageBox::Yes) << false;
  QTest::newRow("edit, disabled") << true << false << int(QMessageBox::Yes) << false;
  QTest::newRow("new, enabled, yes") << false << true << int(QMessageBox::Yes) << true;
  QTest::newRow("new, enabled, no") << false << true << int(QMessageBox::No) << false;
  QTest::newRow("edit, enabled, yes") << true << true << int(QMessageBox::Yes) << true;
}

void TestForm2::startQuestionOnlyForEnabledTasks() {
  QFETCH(bool, editMode);
  QFETCH(bool, enabled);
  QFETCH(int, answer);
  QFETCH(bool, started);
  EditorFixture f(taskListXml(numberedTasks(1)));
  QPointer<TForm2> editor = f.open(editMode ? QStringLiteral("2") : QString());
  editor->Edit1->setText(QStringLiteral("任务"));
  editor->richedit1->setPlainText(QStringLiteral("条件"));
  (enabled ? editor->RadioButton1 : editor->RadioButton2)->setChecked(true);
  f.answerer.answerNext(QMessageBox::StandardButton(answer));
  editor->SpeedButton1Click();
  QCOMPARE(f.answerer.texts, enabled ? QStringList{QStringLiteral("是否启动数据采集服务?")} : QStringList());
  QCOMPARE(
      f.desktop.startedPrograms,
      started ? QStringList{f.folder.filePath(QStringLiteral("lorvikmetaspider_excel"))} : QStringList());
  if (started) QCOMPARE(f.desktop.startedIn, QStringList{f.folder.path()});
  // The task is saved whatever the answer.
  QCOMPARE(child(f.record(editMode ? 0 : 1), "STATE"), enabled ? QStringLiteral("1") : QStringLiteral("0"));
}

void TestForm2::emptyNameOrConditionRefused_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("conditions");
  QTest::newRow("no name") << ""
                           << "条件";
  QTest::newRow("blank name") << "  \t"
                              << "条件";
  QTest::newRow("no condition") << "名"
                                << "";
  QTest::newRow("blank lines") << "名"
                               << " \n \n";
}

void TestForm2::emptyNameOrConditionRefused() {
  QFETCH(QString, name);
  QFETCH(QString, conditions);
  const QByteArray list = taskListXml(numberedTasks(1));
  EditorFixture f(list);
  QPointer<TForm2> editor = f.open(QString());
  editor->Edit1->setText(name);
  editor->richedit1->setPlainText(conditions);
  editor->SpeedButton1Click();
  QCOMPARE(f.answerer.texts, QStringList{QStringLiteral("任务名称、搜索条件不能为空！ ")});
  QVERIFY(editor && editor->isVisible());
  QCOMPARE(f.folder.readTaskList(), list);
  editor->SpeedButton3Click();
}

void TestForm2::lastIdNotANumberRefused() {
  const QByteArray list =
      taskListXml({makeTask(QStringLiteral("二"), QStringLiteral("任务"), QStringLiteral("条件"))});
  EditorFixture f(list);
  QPointer<TForm2> editor = f.open(QString());
  editor->Edit1->setText(QStringLiteral("名"));
  editor->richedit1->setPlainText(QStringLiteral("条件"));
  editor->SpeedButton1Click();
  QCOMPARE(f.answerer.texts.size(), 1);
  QVERIFY2(f.answerer.texts[0].contains(f.folder.filePath(QStringLiteral("0renwu.xml"))) &&
               f.answerer.texts[0].contains(QStringLiteral("二")),
           qPrintable(f.answerer.texts[0]));
  QCOMPARE(f.answerer.icons.value(0), QMessageBox::Critical);
  QVERIFY(editor && editor->isVisible());
  QCOMPARE(f.folder.readTaskList(), list);
  editor->SpeedButton3Click();
}

void TestForm2::malformedListRefused() {
  const QByteArray list =
      QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n<RECORD>\n");
  EditorFixture f(list);
  QPointer<TForm2> editor = f.open(QString());
  editor->Edit1->setText(QStringLiteral("名"));
  editor->richedit1->setPlainText(QStringLiteral("条件"));
  editor->SpeedButton1Click();
  QCOMPARE(f.answerer.texts.size(), 1);
  QVERIFY2(f.answerer.texts[0].contains(f.folder.filePath(QStringLiteral("0renwu.xml"))) &&
               f.answerer.texts[0].contains(QStringLiteral("行")),
           qPrintable(f.answerer.texts[0]));
  QVERIFY(editor && editor->isVisible());
  QCOMPARE(f.folder.readTaskList(), list);
  editor->SpeedButton3Click();
}

void TestForm2::fixedSiteTaskSavedUnchangedKeepsKindAndEngines() {
  StoredTask task = makeTask(QStringLiteral("2"), QStringLiteral("定点"), QStringLiteral("条件"), "0");
  QByteArray list = taskListXml({task});
  list.replace("<ENGINETYPE>9</ENGINETYPE>", "<ENGINETYPE>5</ENGINETYPE>");
  list.replace("<GATHERTYPE>0</GATHERTYPE>", "<GATHERTYPE>1</GATHERTYPE>");
  for (bool withEngineList : {true, false}) {
    EditorFixture f(list);
    if (withEngineList) writeEngineList(f.folder);
    QPointer<TForm2> editor = f.open(QStringLiteral("2"));
    QVERIFY(editor->kindFixedSites->isChecked());
    if (withEngineList) {
      QVERIFY(engineBox(editor, 5)->isChecked());
      QVERIFY(!engineBox(editor, 9)->isChecked() && !engineBox(editor, 6)->isChecked());
    } else {
      QVERIFY(editor->engineTypeBoxes.isEmpty());
      QVERIFY(editor->engineNote && editor->engineNote->text().contains(QStringLiteral("engine.xml")));
    }
    editor->SpeedButton1Click();
    QVERIFY(f.answerer.texts.isEmpty());
    QCOMPARE(f.folder.readTaskList(), list);  // nothing else changed either
  }
}

void TestForm2::engineTypesOfferedFromEngineList() {
  EditorFixture f(taskListXml(numberedTasks(1)));
  writeEngineList(f.folder);
  QPointer<TForm2> editor = f.open(QStringLiteral("2"));
  QStringList captions;
  for (QCheckBox* box : editor->engineTypeBoxes) captions << box->text();
  QCOMPARE(captions, QStringList({"2 网页", "5 演示", "6 微博", "9 新闻/网页"}));
  QVERIFY(engineBox(editor, 9)->toolTip().contains(QStringLiteral("新闻甲、网页乙")));
  QVERIFY(engineBox(editor, 9)->isChecked());
  QVERIFY(editor->kindWholeWeb->isChecked());
  // Microblog and demo engines chosen, the task made a fixed-site one.
  engineBox(editor, 9)->setChecked(false);
  engineBox(editor, 6)->setChecked(true);
  engineBox(editor, 5)->setChecked(true);
  editor->kindFixedSites->setChecked(true);
  f.answerer.answerNext(QMessageBox::No);
  editor->SpeedButton1Click();
  QCOMPARE(child(f.record(0), "ENGINETYPE"), QStringLiteral("5,6"));
  QCOMPARE(child(f.record(0), "GATHERTYPE"), QStringLiteral("1"));

  // No engine type at all is refused.
  editor = f.open(QStringLiteral("2"));
  QVERIFY(engineBox(editor, 5)->isChecked() && engineBox(editor, 6)->isChecked());
  QVERIFY(!engineBox(editor, 9)->isChecked());
  engineBox(editor, 5)->setChecked(false);
  engineBox(editor, 6)->setChecked(false);
  const QByteArray before = f.folder.readTaskList();
  editor->SpeedButton1Click();
  QCOMPARE(f.answerer.texts.last(), QStringLiteral("请至少选择一种搜索引擎类型！"));
  QCOMPARE(f.folder.readTaskList(), before);
  editor->SpeedButton3Click();
}

void TestForm2::sameReportNameRefused_data() {
  QTest::addColumn<QString>("existing");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("refused");
  const QString sixty = QString(QStringLiteral("城市交通拥堵治理")).repeated(8).left(60);
  QTest::newRow("same after cleaning") << QStringLiteral("交通:拥堵") << QStringLiteral("交通拥堵") << true;
  QTest::newRow("same first 49 characters") << sixty << sixty.left(50) << true;
  QTest::newRow("only outside GBK differs") << QStringLiteral("交通한") << QStringLiteral("交通😀") << true;
  QTest::newRow("longer name is another")
      << QStringLiteral("城市交通") << QStringLiteral("城市交通拥堵") << false;
  QTest::newRow("differs at 49th character") << sixty << sixty.left(48) + QStringLiteral("甲") << false;
}

void TestForm2::sameReportNameRefused() {
  QFETCH(QString, existing);
  QFETCH(QString, typed);
  QFETCH(bool, refused);
  EditorFixture f(taskListXml({makeTask("2", existing, "a"), makeTask("3", QStringLiteral("其他"), "b")}));
  const QByteArray before = f.folder.readTaskList();
  // As a new task, and as task 3 renamed; task 2 renamed to its own name is no clash.
  for (const QString& id : {QString(), QStringLiteral("3"), QStringLiteral("2")}) {
    f.answerer.texts.clear();
    QPointer<TForm2> editor = f.open(id);
    editor->Edit1->setText(typed);
    editor->richedit1->setPlainText(QStringLiteral("条件"));
    editor->RadioButton2->setChecked(true);
    editor->SpeedButton1Click();
    const bool refusedHere = refused && id != QLatin1String("2");
    if (refusedHere) {
      QCOMPARE(f.answerer.texts.size(), 1);
      QVERIFY2(f.answerer.texts[0].contains(QStringLiteral("报告文件名相同")) &&
                   f.answerer.texts[0].contains(QStringLiteral("ID 2")),
               qPrintable(f.answerer.texts[0]));
      QCOMPARE(f.folder.readTaskList(), before);
      editor->SpeedButton3Click();
    } else {
      QVERIFY2(f.answerer.texts.isEmpty(), qPrintable(f.answerer.texts.join(QLatin1Char('|'))));
      f.folder.writeTaskList(before);
    }
  }
}

void TestForm2::escapeAsksBeforeDroppingTypedText() {
  EditorFixture f(taskListXml(numberedTasks(1)));
  // Nothing typed: Esc closes at once.
  QPointer<TForm2> editor = f.open(QStringLiteral("2"));
  QTest::keyClick(editor, Qt::Key_Escape);
  QTest::qWait(10);
  QVERIFY(editor.isNull());
  QVERIFY(f.answerer.texts.isEmpty());
  // Typed text: Esc asks, No is the default and keeps the dialog, Yes closes it.
  editor = f.open(QStringLiteral("2"));
  editor->Edit2->setText(QStringLiteral("新词"));
  f.answerer.answerNext(QMessageBox::No);
  QTest::keyClick(editor, Qt::Key_Escape);
  QCOMPARE(f.answerer.texts, QStringList{QStringLiteral("放弃已输入的内容吗？")});
  QCOMPARE(f.answerer.defaults, QList<QMessageBox::StandardButton>{QMessageBox::No});
  QVERIFY(editor && editor->isVisible());
  QCOMPARE(editor->Edit2->text(), QStringLiteral("新词"));
  f.answerer.answerNext(QMessageBox::Yes);
  QTest::keyClick(editor, Qt::Key_Escape);
  QTest::qWait(10);
  QVERIFY(editor.isNull());
  QCOMPARE(f.folder.readTaskList(), taskListXml(numberedTasks(1)));
}

void TestForm2::tabLeavesTheConditions() {
  EditorFixture f(kEmptyList.toUtf8());
  QPointer<TForm2> editor = f.open(QString());
  editor->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(editor));
  editor->richedit1->setFocus();
  editor->richedit1->setPlainText(QStringLiteral("云南 强拆"));
  QTest::keyClick(editor->richedit1, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), editor->Edit2);
  QCOMPARE(editor->richedit1->toPlainText(), QStringLiteral("云南 强拆"));
  editor->SpeedButton3Click();
}

LORVIK_QTEST(TestForm2)

}  // namespace lorvik::taskmanager

#include "form2_test.moc"
