// How fast the run panel's reading of the collector's console keeps up: decoding the bytes
// (UTF-8 and GBK consoles) and following the lines, per megabyte of a typical run's output;
// and how long 最新报告 takes to find a task's report among many files of result/.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "console_decoder.h"
#include "gbk_text.h"
#include "newest_entry.h"
#include "report_names.h"
#include "run_progress.h"

namespace {

using lorvik::taskmanager::ConsoleDecoder;
using lorvik::taskmanager::RunProgress;

// About a megabyte of console output in the shape of a run: groups, tasks, engine lines.
QString consoleText() {
  QString text;
  for (int group = 1; text.size() < 400000; ++group) {
    text += QStringLiteral("\n第%1组分页采集开始\n").arg(group);
    for (int task = 0; task < 50; ++task) {
      text +=
          QStringLiteral("\n****正在采集“监测任务%1”相关内容*****\n    \n正在采集不要关闭.....\n").arg(task);
      for (int engine = 1; engine <= 3; ++engine)
        text +=
            QStringLiteral("\n%1、演示搜索%1 新增：%2篇，累计：%3 篇\n").arg(engine).arg(task).arg(task * 7);
      text += QStringLiteral("\n特别提示：如果多个引擎增加文章为0篇您可以关闭本采集器\n");
    }
  }
  return text;
}

void BM_ReadConsole(benchmark::State& state) {
  const bool gbk = state.range(0) == 1;
  const QString text = consoleText();
  const QByteArray bytes = gbk ? lorvik::taskmanager::to_gbk(text) : text.toUtf8();
  constexpr qsizetype kChunk = 4096;  // what one read of the pipe brings
  for (auto _ : state) {
    ConsoleDecoder decoder(gbk);
    RunProgress progress;
    QString pending;
    for (qsizetype at = 0; at < bytes.size(); at += kChunk) {
      pending += decoder.feed(bytes.mid(at, kChunk));
      qsizetype start = 0;
      for (qsizetype end = pending.indexOf(QLatin1Char('\n')); end >= 0;
           end = pending.indexOf(QLatin1Char('\n'), start)) {
        progress.readLine(pending.mid(start, end - start));
        start = end + 1;
      }
      pending.remove(0, start);
    }
    if (progress.rows().size() != 50) state.SkipWithError("the lines were not followed");
    benchmark::DoNotOptimize(progress.group());
  }
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadConsole)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_FindNewestReport(benchmark::State& state) {
  QTemporaryDir dir;
  const int tasks = static_cast<int>(state.range(0));
  for (int t = 0; t < tasks; ++t) {
    for (int day = 1; day <= 10; ++day) {
      QFile f(QDir(dir.path())
                  .filePath(QStringLiteral("监测任务%1互联网信息报告_2026-12-%2.xls").arg(t).arg(day)));
      if (!f.open(QIODevice::WriteOnly)) state.SkipWithError("cannot write the reports");
    }
  }
  const QString name = lorvik::taskmanager::file_safe_task_name(QStringLiteral("监测任务1"));
  for (auto _ : state) {
    const QString best = lorvik::taskmanager::newestentry::newestEntryMatching(
        dir.path(), [&](const QString& file) { return lorvik::taskmanager::is_report_file_of(file, name); });
    if (best.isEmpty()) state.SkipWithError("no report found");
    benchmark::DoNotOptimize(best);
  }
}
BENCHMARK(BM_FindNewestReport)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
