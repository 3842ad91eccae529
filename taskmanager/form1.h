// TForm1: the main window. An eight-column task grid built from the task list file, six
// picture buttons (new task, start collection, report folder, repost folder, help, update),
// column headings, a footer line and the background picture.
//
// The grid takes the keyboard: arrows move, Enter acts on the cell as a click does, and the
// window has shortcuts for new (Ctrl+N), edit (F2), delete (Delete), enable/disable (Ctrl+T,
// Space), start (F5), help (F1), the results browser (Ctrl+B) and the trend chart (Ctrl+G).
// Collections run in the run panel, a window of its own; the results browser and the trend
// chart read the results store and read it again when a run ends.
#pragma once

#include <QDomDocument>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QWidget>

#include "desktop_actions.h"

namespace lorvik::taskmanager {
class PictureButton;
class SvgPicture;
class RunPanel;
class ResultsBrowser;
class TrendChart;
}  // namespace lorvik::taskmanager

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(const lorvik::taskmanager::ProgramContext& context, QWidget* parent = nullptr);

  // Text of grid cell (col, row); empty for a cell that holds nothing.
  QString cellText(int col, int row) const;

  // ID of the task the editor is to change; empty for a new task. The editor clears it
  // after a successful save.
  QString editId;

  // The run panel; made at the first start.
  lorvik::taskmanager::RunPanel* runPanel() const { return runPanel_; }
  // Starts a collection in the run panel and shows it; a refusal or failure is a message box.
  void startInRunPanel(QWidget* owner);
  // Shows the results browser / the trend chart (of the task of the current row), made at the
  // first call; either reads the store as it opens.
  void openResultsBrowser();
  void openTrendChart();
  lorvik::taskmanager::ResultsBrowser* resultsBrowser() const { return resultsBrowser_; }
  lorvik::taskmanager::TrendChart* trendChart() const { return trendChart_; }

  QTableWidget* StringGrid1 = nullptr;
  lorvik::taskmanager::PictureButton* SpeedButton1 = nullptr;  // update
  lorvik::taskmanager::PictureButton* SpeedButton2 = nullptr;  // help
  lorvik::taskmanager::PictureButton* SpeedButton3 = nullptr;  // repost folder
  lorvik::taskmanager::PictureButton* SpeedButton4 = nullptr;  // start collection
  lorvik::taskmanager::PictureButton* SpeedButton5 = nullptr;  // new task
  lorvik::taskmanager::PictureButton* SpeedButton6 = nullptr;  // report folder
  QPushButton* browseButton = nullptr;                         // results browser
  QPushButton* trendButton = nullptr;                          // trend chart
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;  // footer
  QLabel* Label7 = nullptr;
  lorvik::taskmanager::SvgPicture* Image1 = nullptr;

 public slots:
  void FormShow();
  void loadxml();
  void StringGrid1DrawCell(QPainter* painter, int col, int row, const QRect& rect);
  void StringGrid1Click();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void SpeedButton4Click();
  void SpeedButton5Click();
  void SpeedButton6Click();
  void Label6Click();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void setCellText(int col, int row, const QString& text);
  void openEditor();
  // The name part of the row's task files, by the collector's rule over the whole task list.
  QString taskFileName(int row) const;
  void openNewestReport(int row);
  void openRepostList(int row);
  void deleteTask(int row);
  void toggleState(int row);
  void buildHeadings();
  void buildToolbar();
  void buildShortcuts();
  void buildResultButtons();
  void activateCell(int col, int row);
  // When the task list file is missing: offers to create an empty one; true when it exists now.
  bool offerNewTaskList();

  lorvik::taskmanager::ProgramContext context_;
  QDomDocument XMLDocument1;  // holds the task list only during one action
  QUrl homepage_;
  lorvik::taskmanager::RunPanel* runPanel_ = nullptr;
  lorvik::taskmanager::ResultsBrowser* resultsBrowser_ = nullptr;
  lorvik::taskmanager::TrendChart* trendChart_ = nullptr;
};
