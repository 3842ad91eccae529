// TForm2: the search-task editor. Creates a new task (editId empty) or changes the task
// whose ID is in editId, writes the task list file and, for an enabled task, offers to start
// the collector. A new dialog is made for every use and deletes itself when it closes.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "desktop_actions.h"

class PictureButton;
class SvgPicture;

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  // editId belongs to the main window; it is read when the dialog is shown and cleared
  // after a successful save.
  TForm2(QString* editId, const ProgramContext& context, QWidget* parent = nullptr);

  QLabel* headingLabel = nullptr;
  QLineEdit* Edit1 = nullptr;             // task name
  QComboBox* ComboBox2 = nullptr;         // search method
  QComboBox* ComboBox1 = nullptr;         // collection period
  QPlainTextEdit* richedit1 = nullptr;    // search conditions
  QLineEdit* Edit2 = nullptr;             // content-match words
  QRadioButton* RadioButton1 = nullptr;   // enabled
  QRadioButton* RadioButton2 = nullptr;   // disabled
  PictureButton* SpeedButton1 = nullptr;  // save
  PictureButton* SpeedButton2 = nullptr;  // reset
  PictureButton* SpeedButton3 = nullptr;  // cancel
  SvgPicture* Image1 = nullptr;

  QString getOrdertype() const;
  QString getDaynum() const;
  QString getState() const;
  // The search conditions as typed, lines joined by carriage return and line feed.
  QString conditionText() const;

 public slots:
  void FormShow();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* addLabel(const QString& text, const QRect& geometry, bool hint);

  QString* editId_;
  ProgramContext context_;
  QDomDocument XMLDocument1;  // holds the task list only while filling the fields and saving
};
