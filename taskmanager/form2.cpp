#include "form2.h"

#include <QShowEvent>

#include "app_text.h"
#include "message_boxes.h"
#include "picture_widgets.h"
#include "program_folder.h"
#include "task_document.h"
#include "task_list_file.h"
#include "task_values.h"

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

  y += 42;
  addLabel(QStringLiteral("搜索方式"), QRect(kLabelLeft, y, kLabelWidth, 28), false);
  ComboBox2 = new QComboBox(this);
  ComboBox2->addItems(taskvalues::searchMethodItems());
  ComboBox2->setGeometry(kFieldLeft, y, 170, 28);
  addLabel(QStringLiteral("采集时段"), QRect(kFieldLeft + 180, y, 76, 28), false);
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems(taskvalues::periodItems());
  ComboBox1->setMaxVisibleItems(10);
  ComboBox1->setGeometry(kFieldLeft + 262, y, 138, 28);

  y += 42;
  addLabel(QStringLiteral("搜索条件"), QRect(kLabelLeft, y, kLabelWidth, 28), false);
  richedit1 = new QPlainTextEdit(this);
  richedit1->setGeometry(kFieldLeft, y, 400, 104);
  addLabel(QStringLiteral("例如：云南 强拆#云南 拆迁"), QRect(kHintLeft, y, kHintWidth, 24), true);
  addLabel(
      QStringLiteral("以上示例表示两个搜索条件，多个搜索条件之间用\"#\"分隔，其中\"云南 强拆\"表示搜索同时"
                     "包含这两个词的信息。"),
      QRect(kHintLeft, y + 26, kHintWidth, 78), true);

  y += 118;
  addLabel(QStringLiteral("内容匹配词(可选)"), QRect(kLabelLeft, y, kLabelWidth, 28), false);
  Edit2 = new QLineEdit(this);
  Edit2->setGeometry(kFieldLeft, y, 400, 28);
  addLabel(QStringLiteral("用于匹配目标信息，只采集包含内容匹配词的信息，多个词之间用#隔开。"),
           QRect(kHintLeft, y - 8, kHintWidth, 60), true);

  y += 44;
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

  connect(this, &QDialog::finished, this, &TForm2::FormClose);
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

QString TForm2::conditionText() const {
  QString text = richedit1->toPlainText();
  text.replace(QChar(u'\n'), QLatin1String("\r\n"));
  return text;
}

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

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
  }
  XMLDocument1.clear();
}

void TForm2::SpeedButton1Click() {
  if (taskvalues::trimBlanksAndControls(Edit1->text()).isEmpty() ||
      taskvalues::trimBlanksAndControls(richedit1->toPlainText()).isEmpty()) {
    messagebox::showMessage(this, apptext::kNameOrConditionEmpty);
    return;
  }
  const QString path = programfolder::taskListPath(context_.programDir);
  QString problem;
  if (!tasklist::loadTaskList(path, XMLDocument1, &problem)) {
    messagebox::showFileProblem(this, problem);
    return;
  }
  const taskdoc::TaskFields fields{taskvalues::trimplace(Edit1->text()),
                                   conditionText(),
                                   Edit2->text(),
                                   getState(),
                                   getDaynum(),
                                   getOrdertype()};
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
  editId_->clear();

  // The dialog closes first; the question belongs to the main window.
  const bool enabled = RadioButton1->isChecked();
  QWidget* owner = parentWidget();
  const ProgramContext context = context_;
  accept();
  if (enabled && messagebox::askYesNo(owner, apptext::kAskStartCollector)) startCollector(context);
}

void TForm2::SpeedButton2Click() {
  Edit1->clear();
  richedit1->clear();
  Edit2->clear();
}

void TForm2::SpeedButton3Click() { reject(); }

void TForm2::FormClose() { deleteLater(); }
