/*
 * Edits one task in a dialog; the string behind editId_ picks the task, and an empty one means a
 * new task. The constructor sets up the fields, FormShow() fills them from an existing record, and
 * saving loads the list again, writes the fields into it and clears the ID. shownFields_ remembers
 * what the fields held at the start, so that closing asks only when something would be lost. The
 * stored engine and kind texts are kept beside the controls, so that a choice left alone is saved
 * exactly as it was read. The dialog deletes itself when it finishes.
 */
#include "form2.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QShowEvent>

#include "app_text.h"
#include "condition_edit.h"
#include "engine_types.h"
#include "message_boxes.h"
#include "picture_widgets.h"
#include "program_folder.h"
#include "report_names.h"
#include "task_document.h"
#include "task_list_file.h"
#include "task_values.h"

using namespace lorvik::taskmanager;

namespace {

constexpr int kClientWidth = 844;
constexpr int kClientHeight = 451;
constexpr int kFieldLeft = 176;
constexpr int kLabelLeft = 40;
constexpr int kLabelWidth = 126;
constexpr int kHintLeft = 592;
constexpr int kHintWidth = 220;

QFont uiFont(int pixelSize, bool bold = false) {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

TForm2::TForm2(QString* editId, const ProgramContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      editId_(editId),
      context_(context) {
  initTaskManagerResources();
  setWindowTitle(apptext::kEditorCaption);
  setFixedSize(kClientWidth, kClientHeight);
  setFont(uiFont(14));
  setStyleSheet(
      QStringLiteral("QLineEdit, QPlainTextEdit { background: white; border: 1px solid #8fa9c8;"
                     " border-radius: 3px; padding: 2px 4px; color: #1a1a1a; }"
                     "QLineEdit:focus, QPlainTextEdit:focus { border: 1px solid #2f6fb8; }"));

  Image1 = new SvgPicture(QStringLiteral(":/taskmanager/editor_background.svg"), this);
  Image1->setGeometry(0, 0, kClientWidth, kClientHeight);

  headingLabel = new QLabel(apptext::kEditorHeading, this);
  headingLabel->setFont(uiFont(20, true));
  headingLabel->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  headingLabel->setGeometry(84, 14, 300, 34);

  int y = 80;
  addLabel(QStringLiteral("任务名称"), QRect(kLabelLeft, y, kLabelWidth, 28), false);
  Edit1 = new QLineEdit(this);
  Edit1->setGeometry(kFieldLeft, y, 400, 28);
  addLabel(QStringLiteral("如：拆迁事件"), QRect(kHintLeft, y, kHintWidth, 28), true);

  y += 38;
  addLabel(QStringLiteral("搜索方式"), QRect(kLabelLeft, y, kLabelWidth, 28), false);
  ComboBox2 = new QComboBox(this);
  // Only the index of the two combo boxes is used later, by getOrdertype() and getDaynum(), so the
  // items must stay in the order that taskvalues gives them.
  ComboBox2->addItems(taskvalues::searchMethodItems());
  ComboBox2->setGeometry(kFieldLeft, y, 170, 28);
  addLabel(QStringLiteral("采集时段"), QRect(kFieldLeft + 180, y, 76, 28), false);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(taskvalues::periodItems());
  ComboBox1->setMaxVisibleItems(10);
  ComboBox1->setGeometry(kFieldLeft + 262, y, 138, 28);

  y += 38;
  addLabel(QStringLiteral("搜索条件"), QRect(kLabelLeft, y, kLabelWidth, 28), false);
  richedit1 = new lorvik::taskmanager::ConditionEdit(this);
  richedit1->setGeometry(kFieldLeft, y, 400, 86);
  addLabel(QStringLiteral("例如：云南 强拆#云南 拆迁"), QRect(kHintLeft, y, kHintWidth, 24), true);
  addLabel(
      QStringLiteral("以上示例表示两个搜索条件，多个搜索条件之间用\"#\"分隔，其中\"云南 强拆\"表示搜索同时"
                     "包含这两个词的信息。"),
      QRect(kHintLeft, y + 24, kHintWidth, 62), true);

  y += 98;
  addLabel(QStringLiteral("内容匹配词(可选)"), QRect(kLabelLeft, y, kLabelWidth, 28), false);
  Edit2 = new QLineEdit(this);
  Edit2->setGeometry(kFieldLeft, y, 400, 28);
  addLabel(QStringLiteral("用于匹配目标信息，只采集包含内容匹配词的信息，多个词之间用#隔开。"),
           QRect(kHintLeft, y - 6, kHintWidth, 40), true);

  y += 38;
  addLabel(QStringLiteral("任务状态"), QRect(kLabelLeft, y, kLabelWidth, 28), false);
  QPalette radioPalette = palette();
  radioPalette.setColor(QPalette::WindowText, QColor(0x1d, 0x3d, 0x66));
  RadioButton1 = new QRadioButton(apptext::kEnabled, this);
  RadioButton1->setPalette(radioPalette);
  RadioButton1->setGeometry(kFieldLeft, y, 80, 28);
  RadioButton2 = new QRadioButton(apptext::kDisabled, this);
  RadioButton2->setGeometry(kFieldLeft + 90, y, 80, 28);
  RadioButton2->setPalette(radioPalette);
  RadioButton1->setChecked(true);
  // Radio buttons with one parent exclude each other unless they are put in groups. Separate
  // groups keep the state pair and the kind pair apart; without them choosing a kind would clear
  // the state.
  auto* stateGroup = new QButtonGroup(this);
  stateGroup->addButton(RadioButton1);
  stateGroup->addButton(RadioButton2);

  addLabel(QStringLiteral("任务类型"), QRect(kFieldLeft + 180, y, 76, 28), false);
  kindWholeWeb = new QRadioButton(QStringLiteral("全网搜索"), this);
  kindWholeWeb->setGeometry(kFieldLeft + 262, y, 90, 28);
  kindWholeWeb->setPalette(radioPalette);
  kindWholeWeb->setToolTip(QStringLiteral("在所选类型的搜索引擎中搜索全网"));
  kindFixedSites = new QRadioButton(QStringLiteral("定点网站"), this);
  kindFixedSites->setGeometry(kFieldLeft + 352, y, 90, 28);
  kindFixedSites->setPalette(radioPalette);
  kindFixedSites->setToolTip(QStringLiteral("只在 sitelist.txt 所列的网站中搜索"));
  kindGroup_ = new QButtonGroup(this);
  kindGroup_->addButton(kindWholeWeb, 0);
  kindGroup_->addButton(kindFixedSites, 1);
  kindWholeWeb->setChecked(true);

  y += 34;  // the last row ends inside the white panel of the background
  buildEngineTypes(y);

  const auto button = [&](const QString& picture, const QString& tip, int x, void (TForm2::*handler)()) {
    auto* b = new PictureButton(QStringLiteral(":/taskmanager/%1.svg").arg(picture), tip, this);
    b->setGeometry(x, 394, 104, 38);
    connect(b, &QAbstractButton::clicked, this, handler);
    return b;
  };
  SpeedButton1 =
      button(QStringLiteral("button_save"), QStringLiteral("保存"), 250, &TForm2::SpeedButton1Click);
  SpeedButton2 =
      button(QStringLiteral("button_reset"), QStringLiteral("重置"), 370, &TForm2::SpeedButton2Click);
  SpeedButton3 =
      button(QStringLiteral("button_cancel"), QStringLiteral("取消"), 490, &TForm2::SpeedButton3Click);

  // Saving, cancelling and closing the window all end in this signal, so each way out leads to
  // FormClose() and the dialog's deletion.
  connect(this, &QDialog::finished, this, &TForm2::FormClose);

  setTabOrder(Edit1, ComboBox2);
  setTabOrder(ComboBox2, ComboBox1);
  setTabOrder(ComboBox1, richedit1);
  setTabOrder(richedit1, Edit2);
  setTabOrder(Edit2, RadioButton1);
  QWidget* last = RadioButton1;
  for (QWidget* w : QList<QWidget*>{RadioButton2, kindWholeWeb, kindFixedSites}) {
    setTabOrder(last, w);
    last = w;
  }
  for (QCheckBox* box : engineTypeBoxes) {
    setTabOrder(last, box);
    last = box;
  }
  shownFields_ = fieldSnapshot();
}

// Makes one check box per type, in ascending id, each carrying its id in the "typeId" property for
// checkedTypes() to read. With no types the row holds a note instead, and saving then asks for no
// selection. The last step sets the kind buttons too, so they and their group must exist before
// this is called.
void TForm2::buildEngineTypes(int y) {
  addLabel(QStringLiteral("搜索引擎"), QRect(kLabelLeft, y, kLabelWidth, 28), false);
  QString problem;
  const QList<lorvik::taskmanager::EngineType> types = lorvik::taskmanager::read_engine_types(
      QDir(context_.programDir).filePath(QStringLiteral("engine.xml")), &problem);
  auto* row = new QWidget(this);
  row->setGeometry(kFieldLeft, y, kClientWidth - kFieldLeft - 20, 28);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, QColor(0x1d, 0x3d, 0x66));
  for (const lorvik::taskmanager::EngineType& type : types) {
    QString caption = type.typeNames.isEmpty() ? QStringLiteral("类型%1").arg(type.typeId)
                                               : type.typeNames.join(QLatin1Char('/'));
    auto* box = new QCheckBox(QStringLiteral("%1 %2").arg(type.typeId).arg(caption), row);
    box->setProperty("typeId", type.typeId);
    box->setPalette(palette);
    box->setToolTip(
        QStringLiteral("类型 %1：%2").arg(type.typeId).arg(type.engineNames.join(QStringLiteral("、"))));
    layout->addWidget(box);
    engineTypeBoxes << box;
  }
  if (types.isEmpty()) {
    engineNote = new QLabel(problem.isEmpty()
                                ? QStringLiteral("engine.xml 中没有搜索引擎；任务原有的引擎类型保持不变。")
                                : problem + QStringLiteral("；任务原有的引擎类型保持不变。"),
                            row);
    engineNote->setStyleSheet(QStringLiteral("color: #808080; background: transparent;"));
    engineNote->setFont(uiFont(12));
    layout->addWidget(engineNote);
  }
  layout->addStretch(1);
  showKindAndEngines(storedGatherType_, storedEngineType_);
}

// Keeps the task's own texts next to what the controls show for them, so that engineTypeText() and
// gatherTypeText() can tell a changed choice from an untouched one. The shown values are read back
// after the controls are set, because a type in the text that has no box cannot be ticked.
void TForm2::showKindAndEngines(const QString& gatherType, const QString& engineType) {
  storedGatherType_ = gatherType;
  storedEngineType_ = engineType;
  // The collector reads GATHERTYPE as a number; only 1 makes a fixed-site task.
  (gatherType.trimmed() == taskdoc::kFixedSites ? kindFixedSites : kindWholeWeb)->setChecked(true);
  shownKind_ = kindGroup_->checkedId();
  for (QCheckBox* box : engineTypeBoxes)
    box->setChecked(lorvik::taskmanager::selects_type(engineType, box->property("typeId").toInt()));
  shownTypes_ = checkedTypes();
}

QList<int> TForm2::checkedTypes() const {
  QList<int> ids;
  for (QCheckBox* box : engineTypeBoxes) {
    if (box->isChecked()) ids << box->property("typeId").toInt();
  }
  return ids;
}

// An unchanged selection gives back the stored text to the letter, including ids that have no box.
// With boxes for 1 and 9, a stored "19" ticks both, as each id occurs in it: saving as shown keeps
// "19", while unticking 1 writes "9". Without boxes both lists are empty and the text survives
// too.
QString TForm2::engineTypeText() const {
  const QList<int> checked = checkedTypes();
  if (checked == shownTypes_) return storedEngineType_;
  return lorvik::taskmanager::engine_type_text(checked);
}

// The same rule for the kind: an unusual stored text survives unless the kind is switched, and
// switching there and back counts as no change.
QString TForm2::gatherTypeText() const {
  if (kindGroup_->checkedId() == shownKind_) return storedGatherType_;
  return kindFixedSites->isChecked() ? taskdoc::kFixedSites : taskdoc::kWholeWeb;
}

// The first seven entries have fixed places and the ticked type ids follow, so any change to the
// boxes changes the list. Because values are compared and not events, text that is typed and then
// taken back is no change.
QStringList TForm2::fieldSnapshot() const {
  QStringList fields{Edit1->text(),
                     richedit1->toPlainText(),
                     Edit2->text(),
                     QString::number(ComboBox1->currentIndex()),
                     QString::number(ComboBox2->currentIndex()),
                     getState(),
                     QString::number(kindGroup_->checkedId())};
  for (int id : checkedTypes()) fields << QString::number(id);
  return fields;
}

bool TForm2::hasTypedChanges() const { return fieldSnapshot() != shownFields_; }

bool TForm2::confirmDiscard() {
  if (!hasTypedChanges()) return true;
  return messagebox::askYesNoDefaultNo(this, QStringLiteral("放弃已输入的内容吗？"),
                                       QStringLiteral("选择“是”关闭编辑窗口，不保存这个任务。"));
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    // QDialog would reject on Escape straight away; the key is taken here so that the question
    // comes first when something was changed.
    event->accept();
    if (confirmDiscard()) reject();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm2::closeEvent(QCloseEvent* event) {
  // Only the window's own close button asks; closing from the program does not.
  if (event->spontaneous() && !confirmDiscard()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

// Compares names in the form used for report files, so two names that read differently can still
// clash. Returns the other task's name and ID for the message, or an empty text when there is no
// clash.
QString TForm2::taskWithSameReportName(const QDomDocument& doc, const QString& name) const {
  const QString mine = lorvik::taskmanager::file_safe_task_name(name);
  for (QDomElement record = doc.documentElement().firstChildElement(); !record.isNull();
       record = record.nextSiblingElement()) {
    const QString id = taskdoc::childText(record, taskdoc::kId);
    // The task being edited is skipped; otherwise saving it under its old name would clash with
    // itself. A new task has no ID yet and is compared with every record.
    if (!editId_->isEmpty() && id == *editId_) continue;
    const QString other = taskdoc::childText(record, taskdoc::kTopicName);
    if (lorvik::taskmanager::file_safe_task_name(other) == mine)
      return QStringLiteral("%1（ID %2）").arg(other, id);
  }
  return {};
}

QLabel* TForm2::addLabel(const QString& text, const QRect& geometry, bool hint) {
  auto* label = new QLabel(text, this);
  label->setGeometry(geometry);
  label->setWordWrap(hint);
  if (hint) {
    label->setFont(uiFont(12));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: #808080; background: transparent;"));
  } else {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setStyleSheet(QStringLiteral("color: #1d3d66; background: transparent; padding-right: 6px;"));
  }
  return label;
}

QString TForm2::getOrdertype() const { return taskvalues::searchFieldForIndex(ComboBox2->currentIndex()); }

QString TForm2::getDaynum() const { return taskvalues::dayNumForIndex(ComboBox1->currentIndex()); }

QString TForm2::getState() const { return taskvalues::stateText(RadioButton1->isChecked()); }

// The edit control separates lines with "\n" while the task gets "\r\n": "a" and "b" on two lines
// are saved as "a\r\nb".
QString TForm2::conditionText() const {
  QString text = richedit1->toPlainText();
  text.replace(QChar(u'\n'), QLatin1String("\r\n"));
  return text;
}

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring a minimised dialog also sends a show event; loading again then would overwrite what
  // was typed.
  if (!event->spontaneous()) FormShow();
}

// Fills the fields from the record with this ID; without an ID the constructor's defaults stand
// for a new task. The loop has no early end, so of several records with one ID the last is shown.
void TForm2::FormShow() {
  if (editId_->isEmpty()) return;
  QString problem;
  if (!tasklist::loadTaskList(programfolder::taskListPath(context_.programDir), XMLDocument1, &problem)) {
    messagebox::showFileProblem(this, problem);
    return;
  }
  const QDomNodeList children = XMLDocument1.documentElement().childNodes();
  for (int i = 0; i < children.count(); ++i) {
    const QDomNode record = children.at(i);
    if (taskdoc::childText(record, taskdoc::kId) != *editId_) continue;
    Edit1->setText(taskdoc::childText(record, taskdoc::kTopicName));
    richedit1->setPlainText(taskdoc::childText(record, taskdoc::kTopicText));
    const QString state = taskdoc::childText(record, taskdoc::kState);
    if (state == QLatin1String("1")) RadioButton1->setChecked(true);
    if (state == QLatin1String("0")) RadioButton2->setChecked(true);
    Edit2->setText(taskdoc::childText(record, taskdoc::kFilterDict));
    ComboBox1->setCurrentIndex(
        taskvalues::indexForDayNum(taskdoc::childText(record, taskdoc::kGatherDayNum)));
    ComboBox2->setCurrentIndex(
        taskvalues::indexForSearchField(taskdoc::childText(record, taskdoc::kSearchField)));
    // A record without these elements gets the values a new task gets.
    const QDomElement engineType = record.firstChildElement(taskdoc::kEngineType);
    const QDomElement gatherType = record.firstChildElement(taskdoc::kGatherType);
    showKindAndEngines(gatherType.isNull() ? taskdoc::kWholeWeb : gatherType.text(),
                       engineType.isNull() ? QStringLiteral("9") : engineType.text());
  }
  XMLDocument1.clear();
  // Taken after the fields are filled, so that loading a task does not count as typing.
  shownFields_ = fieldSnapshot();
}

// Checks the fields first, then loads the list anew and writes the task into that, so changes made
// to other tasks while the editor was open are kept. Each failure returns before accept() and
// leaves the dialog open with the typed text.
void TForm2::SpeedButton1Click() {
  if (taskvalues::trimBlanksAndControls(Edit1->text()).isEmpty() ||
      taskvalues::trimBlanksAndControls(richedit1->toPlainText()).isEmpty()) {
    messagebox::showMessage(this, apptext::kNameOrConditionEmpty);
    return;
  }
  const QString name = taskvalues::trimplace(Edit1->text());
  if (lorvik::taskmanager::file_safe_task_name(name).isEmpty()) {
    messagebox::showMessage(this,
                            QStringLiteral("任务名称只由文件名中不能使用的字符（\\ / : * ? \" < > |）组成，"
                                           "无法生成监测报告，请换一个名称。"));
    return;
  }
  if (!engineTypeBoxes.isEmpty() && checkedTypes().isEmpty()) {
    messagebox::showMessage(this, QStringLiteral("请至少选择一种搜索引擎类型！"));
    return;
  }
  const QString path = programfolder::taskListPath(context_.programDir);
  QString problem;
  if (!tasklist::loadTaskList(path, XMLDocument1, &problem)) {
    messagebox::showFileProblem(this, problem);
    return;
  }
  const QString clash = taskWithSameReportName(XMLDocument1, name);
  if (!clash.isEmpty()) {
    XMLDocument1.clear();
    messagebox::showMessage(
        this, QStringLiteral("任务名称“%1”与已有任务 %2 生成的报告文件名相同，两个任务会写入同一份报告。"
                             "请换一个名称。")
                  .arg(name, clash));
    return;
  }
  // The values go in by position and are all strings, so two swapped ones would compile and end up
  // in each other's place.
  const taskdoc::TaskFields fields{name,        conditionText(), Edit2->text(),    getState(),
                                   getDaynum(), getOrdertype(),  engineTypeText(), gatherTypeText()};
  if (!editId_->isEmpty()) {
    const QDomNodeList children = XMLDocument1.documentElement().childNodes();
    for (int i = 0; i < children.count(); ++i) {
      if (!children.at(i).isElement() || taskdoc::childText(children.at(i), taskdoc::kId) != *editId_)
        continue;
      QDomElement record = children.at(i).toElement();
      taskdoc::writeTaskFields(XMLDocument1, record, fields);
    }
  } else {
    int id = 0;
    QString badId;
    // Fails when the last task's ID is not a usable integer; nothing has been saved by then, so
    // the file is unchanged.
    if (!taskdoc::nextTaskId(XMLDocument1.documentElement(), &id, &badId)) {
      XMLDocument1.clear();
      messagebox::showFileProblem(
          this, QStringLiteral("任务列表文件 %1 中最后一个任务的ID“%2”不是可用的整数，无法为新任务编号。")
                    .arg(path, badId));
      return;
    }
    taskdoc::appendNewTask(XMLDocument1, id, fields);
  }
  const bool saved = tasklist::saveTaskList(path, XMLDocument1, &problem);
  XMLDocument1.clear();
  if (!saved) {
    messagebox::showFileProblem(this, problem);
    return;
  }
  // Clears the main window's editId through the pointer, and only after a successful save: after a
  // failure the ID must stay, or a second try would add the edited task as a new one.
  editId_->clear();

  // The dialog closes first; the question belongs to the main window.
  const bool enabled = RadioButton1->isChecked();
  // accept() leads to deleteLater() through FormClose(), and the question box runs an event loop
  // of its own. What is needed afterwards is therefore copied into locals first, and the last line
  // uses no data member.
  QWidget* owner = parentWidget();
  const ProgramContext context = context_;
  accept();
  if (enabled && messagebox::askYesNo(owner, apptext::kAskStartCollector)) startCollector(context, owner);
}

// Empties the three text fields only; combo boxes, radio buttons and engine types keep their
// values. The baseline stays as it was, so emptying a filled field counts as a change.
void TForm2::SpeedButton2Click() {
  Edit1->clear();
  richedit1->clear();
  Edit2->clear();
}

void TForm2::SpeedButton3Click() { reject(); }

// deleteLater() waits until control is back in the event loop; a plain delete would destroy the
// dialog while its own accept() or reject() is still running. The dialog must therefore be created
// with new.
void TForm2::FormClose() { deleteLater(); }
