/*
 * Makes the results store of a program folder and words its failures for the windows.
 * open_results_store first rules out the cases that have a message of their own, then leaves the
 * choice of store to make_results_store. store_task_name gives the form of a task name that the
 * store is asked with.
 */
#include "results_source.h"

#include <QFileInfo>

#include "export_run.h"
#include "gbk_text.h"

namespace lorvik::taskmanager {

std::unique_ptr<store::ResultsStore> open_results_store(const QString& programDir, QString* problem) {
  const store::StoreSettings settings = exporter::folder_store_settings(programDir.toStdString());
  if (settings.kind == store::StoreKind::None) {
    *problem =
        QStringLiteral("结果库已关闭（serverconfig.xml 中 dbservertype 为 none），没有可以浏览的结果。");
    return nullptr;
  }
  // Only SQLite has a file to look for; a folder with no run yet gets a hint instead of an error.
  if (settings.kind == store::StoreKind::Sqlite &&
      !QFileInfo::exists(QString::fromStdString(settings.sqliteFile))) {
    *problem = QStringLiteral("结果库 %1 还不存在：启动一次采集后就有结果可以浏览。")
                   .arg(QString::fromStdString(settings.sqliteFile));
    return nullptr;
  }
  std::string error;
  std::unique_ptr<store::ResultsStore> resultsStore = store::make_results_store(settings, error);
  if (!resultsStore) *problem = QStringLiteral("无法打开结果库：%1").arg(QString::fromStdString(error));
  return resultsStore;
}

QString store_task_name(const QString& taskListName) { return from_gbk(to_gbk(taskListName)); }

QString store_problem(const store::ResultsStore& resultsStore) {
  return QStringLiteral("无法读取结果库：%1").arg(QString::fromStdString(resultsStore.error()));
}

}  // namespace lorvik::taskmanager
