// How long the main window takes to load a large task list into its grid, and how long the
// task list takes to parse and to save. Runs without a display (offscreen platform).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "form1.h"
#include "task_list_file.h"

namespace {

using lorvik::taskmanager::DesktopActions;
using lorvik::taskmanager::ProgramContext;
namespace tasklist = lorvik::taskmanager::tasklist;

class NoDesktop : public DesktopActions {
 public:
  void openLocalPath(const QString&) override {}
  void openUrl(const QUrl&) override {}
  void startProgram(const QString&, const QString&, bool) override {}
};

// A program folder whose task list holds count records of realistic size.
QString makeProgramFolder(QTemporaryDir& dir, int count) {
  QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n");
  for (int i = 0; i < count; ++i) {
    xml += QStringLiteral(
               "  <RECORD>\n    <ID>%1</ID>\n    <TOPICNAME>监测任务%1</TOPICNAME>\n    "
               "<ENGINETYPE>9</ENGINETYPE>\n"
               "    <TOPICTEXT>云南 强拆#云南 拆迁#征地 补偿 %1</TOPICTEXT>\n    <GATHERTYPE>0</GATHERTYPE>\n"
               "    <STATE>%2</STATE>\n    <FILTERDICT>补偿#赔偿</FILTERDICT>\n    "
               "<GATHERDAYNUM>30</GATHERDAYNUM>\n"
               "    <SEARCHFIELD>1</SEARCHFIELD>\n  </RECORD>\n")
               .arg(i + 2)
               .arg(i % 2);
  }
  xml += QStringLiteral("</RECORDS>\n");
  QFile file(QDir(dir.path()).filePath(QStringLiteral("0renwu.xml")));
  if (!file.open(QIODevice::WriteOnly)) return {};
  file.write(xml.toUtf8());
  return dir.path();
}

void BM_LoadGrid(benchmark::State& state) {
  QTemporaryDir dir;
  NoDesktop desktop;
  TForm1 form(ProgramContext{makeProgramFolder(dir, static_cast<int>(state.range(0))), &desktop});
  form.FormShow();
  for (auto _ : state) form.loadxml();
  if (form.StringGrid1->rowCount() != state.range(0)) state.SkipWithError("grid does not hold every task");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadGrid)->Arg(2000)->Unit(benchmark::kMillisecond);

// A fresh window each time: building the form, creating every grid cell and filling it.
void BM_FirstLoadGrid(benchmark::State& state) {
  QTemporaryDir dir;
  NoDesktop desktop;
  const ProgramContext context{makeProgramFolder(dir, static_cast<int>(state.range(0))), &desktop};
  for (auto _ : state) {
    TForm1 form(context);
    form.FormShow();
    benchmark::DoNotOptimize(form.StringGrid1->rowCount());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FirstLoadGrid)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_ParseTaskList(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = QDir(makeProgramFolder(dir, static_cast<int>(state.range(0)))).filePath("0renwu.xml");
  QDomDocument doc;
  QString problem;
  for (auto _ : state) benchmark::DoNotOptimize(tasklist::loadTaskList(path, doc, &problem));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParseTaskList)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_SaveTaskList(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = QDir(makeProgramFolder(dir, static_cast<int>(state.range(0)))).filePath("0renwu.xml");
  QDomDocument doc;
  QString problem;
  tasklist::loadTaskList(path, doc, &problem);
  for (auto _ : state) benchmark::DoNotOptimize(tasklist::saveTaskList(path, doc, &problem));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveTaskList)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
