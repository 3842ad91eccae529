// ResultsBrowser: the collected items of the results store in a window. Filters for task, label
// (未判定 = no sentiment word scored the item), engine, the days an item was seen and words of
// its title; sortable columns; a row opens its link, its task's newest report or its repost
// list; the rows shown are exported as CSV or .xlsx by the writers lorvik-export uses.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include <vector>

#include "desktop_actions.h"
#include "results_filter.h"
#include "store/store_records.h"

namespace lorvik::taskmanager {

enum class ExportFormat { Csv, Xlsx };

class ResultsBrowser : public QWidget {
  Q_OBJECT
 public:
  ResultsBrowser(const ProgramContext& context, QWidget* parent = nullptr);

  // Reads the store again: the tasks and engines offered, and the rows of the filter. false
  // (the message in the status line and in problem) when the store cannot be read.
  bool refresh(QString* problem = nullptr);

  ResultsFilter filter() const;
  // Sets the filter's widgets (a task or engine not offered is added) and reads the store.
  bool applyFilter(const ResultsFilter& filter, QString* problem = nullptr);

  // The items shown, in the order of the view (its sorting).
  std::vector<store::StoredItem> shownItems() const;
  int shownCount() const { return proxy_->rowCount(); }
  // The item in view row row; nullptr outside the view.
  const store::StoredItem* itemAt(int row) const;

  // Writes the items shown to path; false with the reason in problem.
  bool exportShown(const QString& path, ExportFormat format, QString* problem) const;

  void openLink(int row);
  void openReport(int row);
  void openRepostList(int row);

  QTableView* table() const { return table_; }
  QLabel* statusLabel() const { return status_; }
  QComboBox* taskBox() const { return taskBox_; }
  QComboBox* labelBox() const { return labelBox_; }
  QComboBox* engineBox() const { return engineBox_; }
  QLineEdit* searchEdit() const { return search_; }

 private:
  void chooseExport(ExportFormat format);
  void showItems();
  void showContextMenu(const QPoint& at);
  void setOffered(QComboBox* box, const QStringList& values, const QString& keep);
  int currentRow() const;

  ProgramContext context_;
  std::vector<store::StoredItem> items_;  // the filter's items in the store's order

  QComboBox* taskBox_ = nullptr;
  QComboBox* labelBox_ = nullptr;
  QComboBox* engineBox_ = nullptr;
  QCheckBox* fromOn_ = nullptr;
  QDateEdit* fromEdit_ = nullptr;
  QCheckBox* toOn_ = nullptr;
  QDateEdit* toEdit_ = nullptr;
  QLineEdit* search_ = nullptr;
  QPushButton* queryButton_ = nullptr;
  QPushButton* csvButton_ = nullptr;
  QPushButton* xlsxButton_ = nullptr;
  QStandardItemModel* model_ = nullptr;
  QSortFilterProxyModel* proxy_ = nullptr;
  QTableView* table_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace lorvik::taskmanager
