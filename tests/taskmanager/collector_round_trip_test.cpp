// Tasks made and changed in the editor are read by the collector's own task loader with the
// same ID, name, conditions, match words, period, search field and state.
#include <QDir>
#include <QPointer>
#include <QTest>

#include "qtest_registry.h"
#include "form2.h"
#include "test_support.h"

// The collector's loader, from collector_core.
#include "fetch/text_encodings.h"
#include "setup/task_file_conversion.h"
#include "platform/encoding.h"
#include "core/process_state.h"
#include "report/initial_report.h"
#include "setup/task_loader.h"

using namespace lorvik::collector;

namespace lorvik::taskmanager {

using namespace lorvik::test;

namespace {

std::string gbk(const QString& text) { return lorvik::platform::utf8_to_gbk(text.toStdString()); }

}  // namespace

class TestCollectorRoundTrip : public QObject {
  Q_OBJECT
 private slots:
  void editorTasksLoadInTheCollector();
};

void TestCollectorRoundTrip::editorTasksLoadInTheCollector() {
  TempProgramFolder folder;
  folder.writeTaskList("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n</RECORDS>\n");
  folder.writeFile(QStringLiteral("lorvikmetaspider_excel"), "#!/bin/sh\n");
  RecordingDesktop desktop;
  ModalAnswerer answerer;
  QString editId;

  auto save = [&](const QString& id, const QString& name, const QString& conditions, const QString& words,
                  int period, int method, bool enabled) {
    editId = id;
    if (enabled) answerer.answerNext(QMessageBox::No);  // the start question after an enabled save
    QPointer<TForm2> editor = new TForm2(&editId, ProgramContext{folder.path(), &desktop});
    editor->show();
    editor->Edit1->setText(name);
    editor->richedit1->setPlainText(conditions);
    editor->Edit2->setText(words);
    editor->ComboBox1->setCurrentIndex(period);
    editor->ComboBox2->setCurrentIndex(method);
    (enabled ? editor->RadioButton1 : editor->RadioButton2)->setChecked(true);
    editor->SpeedButton1Click();
    if (editor) editor->close();
  };
  save(QString(), QStringLiteral(" 食品 安全 检查 "), QStringLiteral("食品 安全#农药 残留"),
       QStringLiteral("超标#违规 处罚"), 2, 0, true);
  save(QString(), QStringLiteral("环境"), QStringLiteral("雾霾"), QString(), 9, 1, false);
  // Edit the second task: enable it, change its period and method.
  save(QStringLiteral("3"), QStringLiteral("环境监测"), QStringLiteral("雾霾＃PM2.5"), QStringLiteral("空气"),
       0, 0, true);

  const std::string previous = QDir::currentPath().toStdString();
  QVERIFY(QDir::setCurrent(folder.path()));
  reset_globals();
  processState.cursysconfig.max_searchtask_num = 10;
  processState.cursysconfig.memberEngineCount = 1;
  fileutf8togb2312("0renwu.xml", "0renwugb2312.xml");
  SearchTaskList list;
  const int loaded = InitializeSearchTaskFromText(list, prepare_task_outputs);
  QDir::setCurrent(QString::fromStdString(previous));

  QCOMPARE(loaded, 0);
  QCOMPARE(list.enabledCount, 2);
  const OrigalQueryResult& first = list.tasks[0];
  QCOMPARE(first.taskId, 2);
  QVERIFY(first.taskName == gbk(QStringLiteral("食品安全检查")));
  QVERIFY(first.searchConditions == gbk(QStringLiteral("食品 安全#农药 残留")));
  QVERIFY(first.filterList == gbk(QStringLiteral("#超标#违规#处罚#")));
  QCOMPARE(first.collectionPeriod, 7 * 86400);
  QCOMPARE(first.searchField, 1);
  QCOMPARE(first.state, 1);

  const OrigalQueryResult& second = list.tasks[1];
  QCOMPARE(second.taskId, 3);
  QVERIFY(second.taskName == gbk(QStringLiteral("环境监测")));
  QVERIFY(second.searchConditions == gbk(QStringLiteral("雾霾#PM2.5")));
  QVERIFY(second.filterList == gbk(QStringLiteral("#空气#")));
  QCOMPARE(second.collectionPeriod, 1 * 86400);
  QCOMPARE(second.searchField, 1);
  QCOMPARE(second.state, 1);
  reset_globals();
}

LORVIK_QTEST(TestCollectorRoundTrip)

}  // namespace lorvik::taskmanager

#include "collector_round_trip_test.moc"
