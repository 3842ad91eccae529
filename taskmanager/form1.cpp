/*
 * Shows the task list file as a grid and turns clicks, keys and buttons into work on it. The file
 * is not kept in memory between actions: loadxml() copies it into the cells, and deleting or
 * toggling a task reads it again, finds the task by the ID in column 0, saves and ends in
 * loadxml(). Mouse and keyboard meet in StringGrid1Click(), which acts on the current cell, so
 * activateCell() moves that cell first. The results browser, trend chart and run panel are made on
 * first use and reused. Other windows can start a run through the callback placed in the context.
 */
#include "form1.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QStyledItemDelegate>

#include <array>
#include <cstdlib>

#include "app_text.h"
#include "form2.h"
#include "help_window.h"
#include "message_boxes.h"
#include "picture_widgets.h"
#include "program_folder.h"
#include "report_lookup.h"
#include "report_names.h"
#include "results_browser.h"
#include "results_source.h"
#include "run_panel.h"
#include "task_document.h"
#include "task_file_names.h"
#include "task_list_file.h"
#include "trend_chart.h"

using namespace lorvik::taskmanager;

namespace {

constexpr int kClientWidth = 855;
constexpr int kClientHeight = 456;
constexpr int kColumnCount = 8;
constexpr int kInitialRows = 9;
constexpr int kDefaultColumnWidth = 105;
constexpr int kRowHeight = 25;
// The widths add up to 740, the number the constructor uses for the grid's own width; the scroll
// bar's 17 pixels come on top. A changed width must be matched there, while the headings follow by
// themselves because buildHeadings() sums this array.
constexpr std::array<int, kColumnCount> kColumnWidths{60, 130, 250, 60, 60, 60, 60, 60};
constexpr int kGridLeft = 48;
constexpr int kGridTop = 136;
constexpr int kScrollBarWidth = 17;

const QColor kBlue(0, 0, 255);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kBlack(0, 0, 0);

// Blue marks columns that StringGrid1Click() acts on; the grey state column is clickable too.
// Columns 0 and 2 stay black and ignore clicks, so a change to one switch calls for the same
// change to the other.
QColor columnColour(int col) {
  switch (col) {
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
      return kBlue;
    case 7:
      return kGrey;
    default:
      return kBlack;
  }
}

QFont songTiFont(int pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("WenQuanYi Micro Hei")});
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

// Hands the grid's cell painting to the form, as an owner-drawn grid does.
class GridCellDrawer : public QStyledItemDelegate {
 public:
  explicit GridCellDrawer(TForm1* form) : QStyledItemDelegate(form), form_(form) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The base class is not called, so the usual selection background does not appear; the dotted
    // frame below marks the current cell. The index is passed as column, then row, the order the
    // form's own cell methods use.
    form_->StringGrid1DrawCell(painter, index.column(), index.row(), option.rect);
    // The cell the keyboard is on.
    if (option.state & QStyle::State_HasFocus) {
      painter->save();
      painter->setPen(QPen(QColor(0x2f, 0x6f, 0xb8), 1, Qt::DotLine));
      painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
      painter->restore();
    }
  }

 private:
  TForm1* form_;
};

}  // namespace

// Places the controls at fixed positions; the tasks are read later, in FormShow(). The background
// is made first so that later siblings lie above it, and buildShortcuts() needs the grid and the
// toolbar buttons to exist.
TForm1::TForm1(const ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context),
      homepage_(programfolder::homepage(context.programDir)) {
  // Set on the window's own copy of the context before that copy is handed to other windows, so
  // that they can start a run without knowing this class. The lambda holds a bare pointer to this
  // window and must not be called after the window is gone.
  context_.startCollection = [this](QWidget* owner) { startInRunPanel(owner); };
  initTaskManagerResources();
  setWindowTitle(apptext::kProductTitle);
  setWindowIcon(QIcon(QStringLiteral(":/taskmanager/app_icon.svg")));
  setFixedSize(kClientWidth, kClientHeight);

  Image1 = new SvgPicture(QStringLiteral(":/taskmanager/main_background.svg"), this);
  Image1->setGeometry(0, 0, kClientWidth, kClientHeight);

  StringGrid1 = new QTableWidget(kInitialRows, kColumnCount, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(kDefaultColumnWidth);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->verticalHeader()->setDefaultSectionSize(kRowHeight);
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->setFrameShape(QFrame::NoFrame);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  StringGrid1->setFocusPolicy(Qt::StrongFocus);
  StringGrid1->setTabKeyNavigation(false);
  StringGrid1->installEventFilter(this);
  StringGrid1->setFont(songTiFont(13, false));
  StringGrid1->setItemDelegate(new GridCellDrawer(this));
  StringGrid1->setGeometry(kGridLeft, kGridTop, 740 + kScrollBarWidth, kInitialRows * kRowHeight + 1);
  connect(StringGrid1, &QTableWidget::cellClicked, this, [this] { StringGrid1Click(); });

  buildHeadings();
  buildToolbar();
  buildShortcuts();

  Label6 = new QLabel(apptext::kFooterText, this);
  Label6->setObjectName(QStringLiteral("Label6"));
  Label6->setAlignment(Qt::AlignCenter);
  Label6->setGeometry(0, kClientHeight - 34, kClientWidth, 22);
  QFont footerFont = songTiFont(12, false);
  if (!homepage_.isEmpty()) {
    footerFont.setUnderline(true);
    Label6->setCursor(Qt::PointingHandCursor);
    Label6->setToolTip(homepage_.toString());
  }
  Label6->setFont(footerFont);
  Label6->setStyleSheet(QStringLiteral("color: #f2f6fb; background: transparent;"));
  Label6->installEventFilter(this);
  buildResultButtons();
}

// The footer label spans the whole width at the same height, so the buttons have to lie above it
// to be seen and clicked. That is why this runs after the label is made and why each button is
// raised.
void TForm1::buildResultButtons() {
  // Two text buttons at the right end of the footer bar.
  const auto button = [this](const QString& caption, const QString& tip, int x) {
    auto* b = new QPushButton(caption, this);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(tip);
    b->setFont(songTiFont(12, false));
    b->setStyleSheet(
        QStringLiteral("QPushButton { color: #f2f6fb; background: transparent; border: none; "
                       "text-decoration: underline; } QPushButton:hover { color: #ffd75e; }"));
    b->setGeometry(x, kClientHeight - 34, 76, 22);
    b->raise();
    return b;
  };
  browseButton = button(QStringLiteral("结果浏览"), QStringLiteral("浏览结果库中采集到的条目 (Ctrl+B)"),
                        kClientWidth - 176);
  browseButton->setObjectName(QStringLiteral("browseButton"));
  connect(browseButton, &QPushButton::clicked, this, &TForm1::openResultsBrowser);
  trendButton = button(QStringLiteral("舆情趋势"), QStringLiteral("近30天每日条目数与负面占比 (Ctrl+G)"),
                       kClientWidth - 92);
  trendButton->setObjectName(QStringLiteral("trendButton"));
  connect(trendButton, &QPushButton::clicked, this, &TForm1::openTrendChart);
}

// The browser is a child of this form and is reused after the first call. Refreshing before show()
// keeps a reused window from first appearing with the entries of its last opening.
void TForm1::openResultsBrowser() {
  if (!resultsBrowser_) {
    resultsBrowser_ = new lorvik::taskmanager::ResultsBrowser(context_, this);
    resultsBrowser_->setObjectName(QStringLiteral("resultsBrowser"));
  }
  resultsBrowser_->refresh();
  resultsBrowser_->show();
  resultsBrowser_->raise();
  resultsBrowser_->activateWindow();
}

// Follows the row the keyboard is on. With no current row, or an empty one, the chart stays with
// the task it has and only refreshes; the same happens when the row's task is already the one
// shown. A different task switches the chart.
void TForm1::openTrendChart() {
  if (!trendChart_) {
    trendChart_ = new lorvik::taskmanager::TrendChart(context_, this);
    trendChart_->setObjectName(QStringLiteral("trendChart"));
  }
  const QString gridName = cellText(1, StringGrid1->currentRow());
  const QString task = gridName.isEmpty() ? QString() : store_task_name(gridName);
  if (task.isEmpty() || task == trendChart_->task()) {
    trendChart_->refresh();
  } else {
    trendChart_->showTask(task);
  }
  trendChart_->show();
  trendChart_->raise();
  trendChart_->activateWindow();
}

void TForm1::buildHeadings() {
  // Heading label over a range of columns, centred over them.
  int columnLeft[kColumnCount + 1] = {};
  // Running sums give the left edges 0, 60, 190, 440, 500, 560, 620 and 680, with 740 as the end.
  // The extra entry is needed because a heading's width is measured to the left edge after its
  // last column.
  for (int c = 0; c < kColumnCount; ++c) columnLeft[c + 1] = columnLeft[c] + kColumnWidths[c];
  const auto heading = [&](const QString& text, int firstCol, int lastCol) {
    auto* label = new QLabel(text, this);
    label->setFont(songTiFont(13, true));
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("color: #1d3d66; background: transparent;"));
    // For columns 3 to 4 this gives x = 48 + 440 = 488 and a width of 560 - 440 = 120, so one
    // heading covers both report columns.
    label->setGeometry(kGridLeft + columnLeft[firstCol], kGridTop - 26,
                       columnLeft[lastCol + 1] - columnLeft[firstCol], 22);
    return label;
  };
  Label1 = heading(QStringLiteral("序号"), 0, 0);
  Label2 = heading(QStringLiteral("任务名称"), 1, 1);
  Label3 = heading(QStringLiteral("搜索条件"), 2, 2);
  Label4 = heading(QStringLiteral("监测报告"), 3, 4);
  Label5 = heading(QStringLiteral("操作"), 5, 6);
  Label7 = heading(QStringLiteral("状态"), 7, 7);
}

void TForm1::buildToolbar() {
  constexpr int kButtonWidth = 73;
  constexpr int kButtonHeight = 89;
  constexpr int kGap = 2;
  int x = kClientWidth - 16 - (6 * kButtonWidth + 5 * kGap);
  const auto button = [&](const QString& picture, const QString& tip, void (TForm1::*handler)()) {
    auto* b = new PictureButton(QStringLiteral(":/taskmanager/%1.svg").arg(picture), tip, this);
    b->setGeometry(x, 8, kButtonWidth, kButtonHeight);
    // x is captured by reference and moves 75 pixels per call, so the order of the calls below is
    // the order on screen.
    x += kButtonWidth + kGap;
    connect(b, &QAbstractButton::clicked, this, handler);
    return b;
  };
  // Left to right: new task, start collection, report folder, repost folder, help, update.
  SpeedButton5 =
      button(QStringLiteral("button_newtask"), QStringLiteral("新增任务"), &TForm1::SpeedButton5Click);
  SpeedButton4 =
      button(QStringLiteral("button_start"), QStringLiteral("启动采集"), &TForm1::SpeedButton4Click);
  SpeedButton6 =
      button(QStringLiteral("button_reports"), QStringLiteral("监测报告"), &TForm1::SpeedButton6Click);
  SpeedButton3 =
      button(QStringLiteral("button_reposts"), QStringLiteral("转载文章"), &TForm1::SpeedButton3Click);
  SpeedButton2 =
      button(QStringLiteral("button_help"), QStringLiteral("使用帮助"), &TForm1::SpeedButton2Click);
  SpeedButton1 =
      button(QStringLiteral("button_update"), QStringLiteral("在线升级"), &TForm1::SpeedButton1Click);
}

// The cell shortcuts pass a fixed column to activateCell(), so F2 on any cell of a row edits that
// row's task. currentRow is a function rather than a value because the row has to be read when the
// key is pressed. Runs after buildToolbar(), whose buttons get new tooltips here.
void TForm1::buildShortcuts() {
  const auto shortcut = [this](const QKeySequence& keys, auto handler) {
    auto* s = new QShortcut(keys, this);
    s->setContext(Qt::WindowShortcut);
    connect(s, &QShortcut::activated, this, handler);
  };
  const auto currentRow = [this] { return StringGrid1->currentRow(); };
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { SpeedButton5Click(); });
  shortcut(QKeySequence(Qt::Key_F5), [this] { SpeedButton4Click(); });
  shortcut(QKeySequence(Qt::Key_F1), [this] { SpeedButton2Click(); });
  shortcut(QKeySequence(Qt::Key_F2), [this, currentRow] { activateCell(5, currentRow()); });
  shortcut(QKeySequence(Qt::Key_Delete), [this, currentRow] { activateCell(6, currentRow()); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_T), [this, currentRow] { activateCell(7, currentRow()); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_B), [this] { openResultsBrowser(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), [this] { openTrendChart(); });
  SpeedButton5->setToolTip(QStringLiteral("新增任务 (Ctrl+N)"));
  SpeedButton4->setToolTip(QStringLiteral("启动采集 (F5)"));
  SpeedButton2->setToolTip(QStringLiteral("使用帮助 (F1)"));
  StringGrid1->setToolTip(
      QStringLiteral("方向键选择，回车执行所选格子；F2 编辑，Delete 删除，Ctrl+T 或空格 启用/停用"));
}

// The tests stop a key pressed on a row without a task or with no current row (-1). Making the
// cell current is a needed step, because StringGrid1Click() takes row and column from the grid.
void TForm1::activateCell(int col, int row) {
  if (row < 0 || row >= StringGrid1->rowCount() || cellText(col, row).isEmpty()) return;
  StringGrid1->setCurrentCell(row, col);
  StringGrid1Click();
}

QString TForm1::cellText(int col, int row) const {
  const QTableWidgetItem* item = StringGrid1->item(row, col);
  return item ? item->text() : QString();
}

void TForm1::setCellText(int col, int row, const QString& text) {
  QTableWidgetItem* item = StringGrid1->item(row, col);
  if (item) {
    item->setText(text);
  } else if (!text.isEmpty()) {
    StringGrid1->setItem(row, col, new QTableWidgetItem(text));
  }
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show event comes from the window system, for example on restoring a minimised
  // window, and must not reset the current cell and reload the list.
  if (!event->spontaneous()) FormShow();
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int row = StringGrid1->currentRow();
    if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        activateCell(StringGrid1->currentColumn(), row);
        return true;
      }
      if (key->key() == Qt::Key_Space) {
        // Space means the state column, wherever in the row the keyboard is.
        activateCell(7, row);
        return true;
      }
    }
  }
  if (watched == Label6 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Label6Click();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::FormShow() {
  for (int c = 0; c < kColumnCount; ++c) StringGrid1->setColumnWidth(c, kColumnWidths[c]);
  StringGrid1->setCurrentCell(0, 1);
  loadxml();
}

// Fills the grid from the file. The cells are emptied first, so with a missing or unreadable file
// the grid shows no tasks instead of outdated ones. Existing items are reused, and texts go to
// rows by the order of the task elements, not by ID.
void TForm1::loadxml() {
  for (int r = 0; r < StringGrid1->rowCount(); ++r) {
    for (int c = 0; c < kColumnCount; ++c) setCellText(c, r, QString());
  }
  QString problem;
  const QString path = programfolder::taskListPath(context_.programDir);
  if (!QFileInfo::exists(path) && !offerNewTaskList()) return;
  if (!tasklist::loadTaskList(path, XMLDocument1, &problem)) {
    messagebox::showFileProblem(this, problem);
    return;
  }
  // One row per task element; comments and other nodes of the file are no tasks.
  QList<QDomElement> records;
  for (QDomElement e = XMLDocument1.documentElement().firstChildElement(); !e.isNull();
       e = e.nextSiblingElement())
    records << e;
  const int n = static_cast<int>(records.size());
  // Rows are added as tasks grow but never taken away: after deletions the last rows stay empty.
  if (n > StringGrid1->rowCount()) StringGrid1->setRowCount(n);
  for (int i = 0; i < n; ++i) {
    const QDomElement& record = records[i];
    setCellText(0, i, taskdoc::childText(record, taskdoc::kId));
    setCellText(1, i, taskdoc::childText(record, taskdoc::kTopicName));
    setCellText(2, i, taskdoc::childText(record, taskdoc::kTopicText));
    setCellText(3, i, apptext::kNewestReport);
    setCellText(4, i, apptext::kRepostList);
    setCellText(5, i, apptext::kEdit);
    setCellText(6, i, apptext::kDelete);
    setCellText(7, i,
                taskdoc::childText(record, taskdoc::kState) == QLatin1String("1") ? apptext::kEnabled
                                                                                  : apptext::kDisabled);
    // Names and conditions wider than their column show whole in a tooltip.
    for (int c : {1, 2}) {
      QTableWidgetItem* item = StringGrid1->item(i, c);
      if (!item) continue;
      const bool cut =
          QFontMetrics(StringGrid1->font()).horizontalAdvance(item->text()) > StringGrid1->columnWidth(c) - 4;
      // Set in both cases, since the item is reused and may carry the tooltip of a task shown
      // there before.
      item->setToolTip(cut ? item->text() : QString());
    }
  }
  XMLDocument1.clear();
}

bool TForm1::offerNewTaskList() {
  const QString path = programfolder::taskListPath(context_.programDir);
  QMessageBox box(
      QMessageBox::Critical, apptext::kProductTitle,
      QStringLiteral("任务列表文件 %1 不存在。\n\n是否创建一个空的任务列表？创建后即可新增任务。").arg(path),
      QMessageBox::Yes | QMessageBox::No, this);
  box.setDefaultButton(QMessageBox::Yes);
  if (box.exec() != QMessageBox::Yes) return false;
  QDomDocument doc;
  doc.appendChild(doc.createElement(taskdoc::kRecord + QLatin1Char('S')));
  QString problem;
  if (!tasklist::saveTaskList(path, doc, &problem)) {
    messagebox::showFileProblem(this, problem);
    return false;
  }
  return true;
}

// Paints the whole cell, background included. The painter also serves other cells, so the font,
// pen and clipping set here have to stay between save() and restore().
void TForm1::StringGrid1DrawCell(QPainter* painter, int col, int row, const QRect& rect) {
  painter->save();
  painter->fillRect(rect, StringGrid1->palette().base());
  painter->setFont(StringGrid1->font());
  painter->setPen(columnColour(col));
  const int fontHeight = std::abs(QFontMetrics(StringGrid1->font()).height());
  const int offset = (rect.height() - fontHeight) / 2;
  painter->setClipRect(rect);
  // Both edges are inclusive: left 60 and right 189 give 189 - 129 / 2 = 125 in whole numbers. The
  // text box reaches 4096 pixels to either side of that point, so the clip rectangle does the
  // trimming, evenly left and right.
  const int centre = rect.right() - (rect.right() - rect.left()) / 2;
  // A text wider than the cell stays centred and is cut at both edges.
  const int halfSpan = 4096;
  painter->drawText(QRect(centre - halfSpan, rect.top() + offset, 2 * halfSpan, rect.height()),
                    Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, cellText(col, row));
  painter->restore();
}

// The one place where a cell turns into an action, reached by mouse and through activateCell().
// Empty cells do nothing, which covers the spare rows below the last task; columns 0 and 2 hold
// text but have no action.
void TForm1::StringGrid1Click() {
  const int c = StringGrid1->currentColumn();
  const int r = StringGrid1->currentRow();
  if (c < 0 || r < 0 || cellText(c, r).isEmpty()) return;
  switch (c) {
    case 1:
    case 5:
      editId = cellText(0, r);
      openEditor();
      break;
    case 3:
      openNewestReport(r);
      break;
    case 4:
      openRepostList(r);
      break;
    case 6:
      deleteTask(r);
      break;
    case 7:
      toggleState(r);
      break;
    default:
      break;
  }
}

// The editor works on editId through the pointer, so callers set or clear it first. exec() returns
// once the dialog has closed, and the dialog deletes itself, so there is no delete here. The grid
// is reloaded after a cancel as well.
void TForm1::openEditor() {
  auto* editor = new TForm2(&editId, context_, this);
  editor->exec();
  loadxml();
}

QString TForm1::taskFileName(int row) const {
  if (cellText(1, row).isEmpty()) return {};
  return lorvik::taskmanager::task_file_name_in_list(programfolder::taskListPath(context_.programDir),
                                                     cellText(0, row), cellText(1, row));
}

void TForm1::openNewestReport(int row) {
  const QString report = newest_report_path(context_.programDir, taskFileName(row));
  if (report.isEmpty()) {
    messagebox::showMessage(this, apptext::kNoReportYet);
    return;
  }
  context_.desktop->openLocalPath(report);
}

void TForm1::openRepostList(int row) {
  const QString name = taskFileName(row);
  const QString folder = programfolder::repostDir(context_.programDir);
  // An empty name has to be refused first: joined to the folder it would give the repost folder
  // itself, which would then open in place of a task's own folder.
  if (name.isEmpty() || !QFileInfo(QDir(folder).filePath(name)).isDir()) {
    messagebox::showMessage(this, apptext::kNoRepostYet);
    return;
  }
  context_.desktop->openLocalPath(QDir(folder).filePath(name));
}

// Works on a fresh copy of the file and finds the task by ID, because a row number is no index
// into the child nodes: a comment in the file is a node but has no row.
void TForm1::deleteTask(int row) {
  const QString path = programfolder::taskListPath(context_.programDir);
  QString problem;
  if (!tasklist::loadTaskList(path, XMLDocument1, &problem)) {
    messagebox::showFileProblem(this, problem);
    return;
  }
  QDomElement root = XMLDocument1.documentElement();
  const QDomNodeList children = root.childNodes();
  const QString id = cellText(0, row);
  for (int i = 0; i < children.count(); ++i) {
    if (taskdoc::childText(children.at(i), taskdoc::kId) != id) continue;
    const QString detail =
        QStringLiteral("任务 %1：%2").arg(id, taskdoc::childText(children.at(i), taskdoc::kTopicName));
    // A "no" goes on to the next node, so a second record with the same ID would be asked about in
    // turn. After a removal the loop ends, since the node list is live and its indexes have
    // shifted; one call deletes at most one task.
    if (!messagebox::askYesNoDefaultNo(this, apptext::kConfirmDelete, detail)) continue;
    root.removeChild(children.at(i));
    if (!tasklist::saveTaskList(path, XMLDocument1, &problem)) messagebox::showFileProblem(this, problem);
    break;
  }
  XMLDocument1.clear();
  loadxml();
}

void TForm1::toggleState(int row) {
  const QString path = programfolder::taskListPath(context_.programDir);
  QString problem;
  if (!tasklist::loadTaskList(path, XMLDocument1, &problem)) {
    messagebox::showFileProblem(this, problem);
    return;
  }
  taskdoc::toggleTaskState(XMLDocument1, cellText(0, row));
  if (!tasklist::saveTaskList(path, XMLDocument1, &problem)) messagebox::showFileProblem(this, problem);
  XMLDocument1.clear();
  loadxml();
}

void TForm1::SpeedButton5Click() {
  // A cancelled edit leaves its ID here, and without clearing it the button for a new task would
  // open that task again.
  editId.clear();
  openEditor();
}

void TForm1::SpeedButton4Click() {
  if (cellText(0, 0).isEmpty()) {
    messagebox::confirmYesOnly(this, apptext::kNoTasks);
    return;
  }
  startInRunPanel(this);
}

// The panel is connected once, when it is made. A successful start shows it without a message. If
// a run is already going, the panel is shown and the refusal reported; if nothing runs after a
// failed start, only the message appears. A null owner is replaced by this form.
void TForm1::startInRunPanel(QWidget* owner) {
  if (!runPanel_) {
    runPanel_ = new lorvik::taskmanager::RunPanel(context_, this);
    runPanel_->setObjectName(QStringLiteral("runPanel"));
    connect(runPanel_, &RunPanel::browseRequested, this, &TForm1::openResultsBrowser);
    connect(runPanel_, &RunPanel::trendRequested, this, &TForm1::openTrendChart);
    // What a run stored shows in the windows that are open.
    connect(runPanel_, &RunPanel::runFinished, this, [this] {
      if (resultsBrowser_ && resultsBrowser_->isVisible()) resultsBrowser_->refresh();
      if (trendChart_ && trendChart_->isVisible()) trendChart_->refresh();
    });
  }
  QString problem;
  const bool started = runPanel_->start(&problem);
  if (started || runPanel_->isRunning()) {
    runPanel_->show();  // a refused second start shows the run that is going
    runPanel_->raise();
  }
  if (!started) messagebox::showFileProblem(owner ? owner : this, problem);
}

// The question comes before anything is closed, so a "no" leaves the other windows as they were.
// The pointers are null for windows that were never opened.
void TForm1::closeEvent(QCloseEvent* event) {
  if (runPanel_ && runPanel_->isRunning() &&
      !messagebox::askYesNoDefaultNo(
          this, QStringLiteral("采集程序正在运行。关闭任务管理器会停止采集，确定关闭吗？"))) {
    event->ignore();
    return;
  }
  // The program ends with its main window.
  if (runPanel_) runPanel_->close();
  if (resultsBrowser_) resultsBrowser_->close();
  if (trendChart_) trendChart_->close();
  QWidget::closeEvent(event);
}

void TForm1::SpeedButton6Click() {
  context_.desktop->openLocalPath(programfolder::resultDir(context_.programDir));
}

void TForm1::SpeedButton3Click() {
  context_.desktop->openLocalPath(programfolder::repostDir(context_.programDir));
}

void TForm1::SpeedButton2Click() {
  const QDir dir(context_.programDir);
  QFile guide(dir.filePath(lorvik::taskmanager::kUserGuideFile));
  if (guide.open(QIODevice::ReadOnly)) {
    auto* help = new lorvik::taskmanager::HelpWindow(QString::fromUtf8(guide.readAll()), this);
    help->setObjectName(QStringLiteral("helpWindow"));
    help->show();
    return;
  }
  // Without the guide, the help files of older installations are opened if present.
  bool opened = false;
  // Both files are opened when both exist; the message below appears only when neither was found.
  for (const QString& name : {apptext::kReadmePicture, apptext::kHelpDocument}) {
    const QString path = dir.filePath(name);
    if (!QFileInfo::exists(path)) continue;
    context_.desktop->openLocalPath(path);
    opened = true;
  }
  if (!opened) {
    messagebox::showMessage(this,
                            QStringLiteral("找不到使用帮助：程序文件夹中没有 %1。").arg(guide.fileName()));
  }
}

// Three sources in falling order: a non-blank "updates" value in the settings file, then the
// homepage, then the package manager text.
void TForm1::SpeedButton1Click() {
  // Shows where new versions come from; nothing is fetched from the network.
  const QSettings settings(QDir(context_.programDir).filePath(apptext::kSettingsFile), QSettings::IniFormat);
  const QString configured = settings.value(QStringLiteral("updates")).toString().trimmed();
  QString source;
  if (!configured.isEmpty()) {
    source = QStringLiteral("更新来源：%1").arg(configured);
  } else if (!homepage_.isEmpty()) {
    source = QStringLiteral("更新来源：%1").arg(homepage_.toString());
  } else {
    source = QStringLiteral("更新来源：随安装本系统的软件包发布，请用系统的软件包管理器（apt）更新。");
  }
  // arg() with several arguments fills the places in one pass, so a "%2" inside the configured
  // text is shown as it is and not replaced by the version.
  messagebox::showMessage(this, QStringLiteral("%1\n版本 %2\n\n%3\n\n任务管理器不会自动联网检查更新。")
                                    .arg(apptext::kProductTitle, apptext::kVersion, source));
}

void TForm1::Label6Click() {
  if (!homepage_.isEmpty()) context_.desktop->openUrl(homepage_);
}
