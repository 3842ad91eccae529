// TForm1: the main window. An eight-column task grid built from the task list file, six
// picture buttons (new task, start collection, report folder, repost folder, help, update),
// column headings, a footer line and the background picture.
#pragma once

#include <QDomDocument>
#include <QLabel>
#include <QTableWidget>
#include <QWidget>

#include "desktop_actions.h"

class PictureButton;
class SvgPicture;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  explicit TForm1(const ProgramContext& context, QWidget* parent = nullptr);

  // Text of grid cell (col, row); empty for a cell that holds nothing.
  QString cellText(int col, int row) const;

  // ID of the task the editor is to change; empty for a new task. The editor clears it
  // after a successful save.
  QString editId;

  QTableWidget* StringGrid1 = nullptr;
  PictureButton* SpeedButton1 = nullptr;  // update
  PictureButton* SpeedButton2 = nullptr;  // help
  PictureButton* SpeedButton3 = nullptr;  // repost folder
  PictureButton* SpeedButton4 = nullptr;  // start collection
  PictureButton* SpeedButton5 = nullptr;  // new task
  PictureButton* SpeedButton6 = nullptr;  // report folder
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;  // footer
  QLabel* Label7 = nullptr;
  SvgPicture* Image1 = nullptr;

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

 private:
  void setCellText(int col, int row, const QString& text);
  void openEditor();
  void openNewestReport(int row);
  void openRepostList(int row);
  void deleteTask(int row);
  void toggleState(int row);
  void buildHeadings();
  void buildToolbar();

  ProgramContext context_;
  QDomDocument XMLDocument1;  // holds the task list only during one action
  QUrl homepage_;
};
