// TForm2: the search-task editor. Creates a new task (editId empty) or changes the task
// whose ID is in editId, writes the task list file and, for an enabled task, offers to start
// the collector. A new dialog is made for every use and deletes itself when it closes.
//
// Besides name, conditions, match words, period, method and state it shows the task's kind
// (whole web or fixed sites) and the engine types it runs on, offered from engine.xml of the
// program folder; a kind or engine selection left as shown is written back exactly as it was
// stored. Elements of the record that the editor does not know are kept. A name that gives the
// same report file name as another task's is refused. Esc asks before typed text is dropped.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDomDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

#include "desktop_actions.h"

namespace lorvik::taskmanager {
class PictureButton;
class SvgPicture;
}  // namespace lorvik::taskmanager

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  // editId belongs to the main window; it is read when the dialog is shown and cleared
  // after a successful save.
  TForm2(QString* editId, const lorvik::taskmanager::ProgramContext& context, QWidget* parent = nullptr);

  QLabel* headingLabel = nullptr;
  QLineEdit* Edit1 = nullptr;              // task name
  QComboBox* ComboBox2 = nullptr;          // search method
  QComboBox* ComboBox1 = nullptr;          // collection period
  QPlainTextEdit* richedit1 = nullptr;     // search conditions
  QLineEdit* Edit2 = nullptr;              // content-match words
  QRadioButton* RadioButton1 = nullptr;    // enabled
  QRadioButton* RadioButton2 = nullptr;    // disabled
  QRadioButton* kindWholeWeb = nullptr;    // GATHERTYPE 0
  QRadioButton* kindFixedSites = nullptr;  // GATHERTYPE 1
  QList<QCheckBox*> engineTypeBoxes;       // one per engine type of engine.xml, property "typeId"
  QLabel* engineNote = nullptr;            // says why no engine type can be chosen
  lorvik::taskmanager::PictureButton* SpeedButton1 = nullptr;  // save
  lorvik::taskmanager::PictureButton* SpeedButton2 = nullptr;  // reset
  lorvik::taskmanager::PictureButton* SpeedButton3 = nullptr;  // cancel
  lorvik::taskmanager::SvgPicture* Image1 = nullptr;

  QString getOrdertype() const;
  QString getDaynum() const;
  QString getState() const;
  // The search conditions as typed, lines joined by carriage return and line feed.
  QString conditionText() const;
  // The ENGINETYPE and GATHERTYPE texts a save writes.
  QString engineTypeText() const;
  QString gatherTypeText() const;
  // True when a field differs from what the dialog showed when it opened.
  bool hasTypedChanges() const;

 public slots:
  void FormShow();
  void SpeedButton1Click();
  void SpeedButton2Click();
  void SpeedButton3Click();
  void FormClose();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* addLabel(const QString& text, const QRect& geometry, bool hint);
  void buildEngineTypes(int y);
  void showKindAndEngines(const QString& gatherType, const QString& engineType);
  QStringList fieldSnapshot() const;
  QList<int> checkedTypes() const;
  // The other task whose report name equals the one of name, as "ID 名称"; empty when none.
  QString taskWithSameReportName(const QDomDocument& doc, const QString& name) const;
  // Esc or the window's close button: asks first when typed text would be lost.
  bool confirmDiscard();

  QString storedEngineType_ = QStringLiteral("9");
  QString storedGatherType_ = QStringLiteral("0");
  QList<int> shownTypes_;
  int shownKind_ = 0;
  QStringList shownFields_;
  QButtonGroup* kindGroup_ = nullptr;

  QString* editId_;
  lorvik::taskmanager::ProgramContext context_;
  QDomDocument XMLDocument1;  // holds the task list only while filling the fields and saving
};
