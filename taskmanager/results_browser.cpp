#include "results_browser.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>
#include <QSet>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "app_text.h"
#include "message_boxes.h"
#include "program_folder.h"
#include "report_lookup.h"
#include "results_source.h"
#include "task_file_names.h"
#include "store/export_csv.h"
#include "store/export_xlsx.h"
#include "store/results_store.h"

namespace lorvik::taskmanager {

namespace {

constexpr int kIndexRole = Qt::UserRole;     // column 0: the item's place in items_
constexpr int kSortRole = Qt::UserRole + 1;  // what a column sorts by (numbers as numbers)

enum Column {
  kTask,
  kTitle,
  kLabel,
  kScoreWords,
  kScore,
  kSource,
  kPublished,
  kFirstSearch,
  kLastSearch,
  kEngine,
  kClicks,
  kReplies,
  kLink,
  kColumns
};

QString text(const std::string& s) { return QString::fromStdString(s); }

QStandardItem* cell(const QString& shown, const QVariant& sortBy, bool number = false) {
  auto* item = new QStandardItem(shown);
  item->setData(sortBy, kSortRole);
  item->setEditable(false);
  if (number) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

// Only web addresses are handed to the desktop: the links come from outside pages.
bool is_web_link(const QUrl& url) {
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

ResultsBrowser::ResultsBrowser(const ProgramContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window), context_(context) {
  setWindowTitle(QStringLiteral("结果浏览 - ") + apptext::kProductTitle);
  resize(1100, 640);

  taskBox_ = new QComboBox(this);
  taskBox_->setObjectName(QStringLiteral("browserTask"));
  taskBox_->setMinimumContentsLength(14);
  taskBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  labelBox_ = new QComboBox(this);
  labelBox_->setObjectName(QStringLiteral("browserLabel"));
  labelBox_->addItem(QStringLiteral("全部倾向"), -1);
  for (LabelClass l : {LabelClass::Positive, LabelClass::Neutral, LabelClass::Negative, LabelClass::Unscored})
    labelBox_->addItem(label_class_name(l), static_cast<int>(l));
  labelBox_->setItemData(4, QStringLiteral("没有情感词参与打分的条目（报告中记为正面）"), Qt::ToolTipRole);
  engineBox_ = new QComboBox(this);
  engineBox_->setObjectName(QStringLiteral("browserEngine"));
  engineBox_->setMinimumContentsLength(8);
  engineBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  const QDate today = QDate::currentDate();
  const auto dateEdit = [this](const QDate& date) {
    auto* edit = new QDateEdit(date, this);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    edit->setEnabled(false);
    return edit;
  };
  fromOn_ = new QCheckBox(QStringLiteral("从"), this);
  fromEdit_ = dateEdit(today.addDays(-29));
  toOn_ = new QCheckBox(QStringLiteral("到"), this);
  toEdit_ = dateEdit(today);
  fromOn_->setToolTip(QStringLiteral("只显示这一天或以后采集到（首次到最后一次采集之间）的条目"));
  toOn_->setToolTip(QStringLiteral("只显示这一天或以前采集到的条目"));
  connect(fromOn_, &QCheckBox::toggled, fromEdit_, &QWidget::setEnabled);
  connect(toOn_, &QCheckBox::toggled, toEdit_, &QWidget::setEnabled);

  search_ = new QLineEdit(this);
  search_->setObjectName(QStringLiteral("browserSearch"));
  search_->setPlaceholderText(QStringLiteral("标题中的词，空格分隔"));
  search_->setClearButtonEnabled(true);
  queryButton_ = new QPushButton(QStringLiteral("查询"), this);
  queryButton_->setToolTip(QStringLiteral("按条件重新读取结果库 (F5)"));
  queryButton_->setShortcut(QKeySequence(Qt::Key_F5));

  const auto requery = [this] { refresh(); };
  connect(taskBox_, &QComboBox::activated, this, requery);
  connect(labelBox_, &QComboBox::activated, this, requery);
  connect(engineBox_, &QComboBox::activated, this, requery);
  connect(fromOn_, &QCheckBox::toggled, this, requery);
  connect(toOn_, &QCheckBox::toggled, this, requery);
  connect(fromEdit_, &QDateEdit::editingFinished, this, requery);
  connect(toEdit_, &QDateEdit::editingFinished, this, requery);
  connect(search_, &QLineEdit::returnPressed, this, requery);
  connect(queryButton_, &QPushButton::clicked, this, requery);

  model_ = new QStandardItemModel(0, kColumns, this);
  model_->setHorizontalHeaderLabels({QStringLiteral("任务"), QStringLiteral("标题"), QStringLiteral("倾向"),
                                     QStringLiteral("情感词"), QStringLiteral("得分"), QStringLiteral("来源"),
                                     QStringLiteral("发布时间"), QStringLiteral("首次采集"),
                                     QStringLiteral("最后采集"), QStringLiteral("引擎"),
                                     QStringLiteral("点击"), QStringLiteral("回复"), QStringLiteral("链接")});
  proxy_ = new QSortFilterProxyModel(this);
  proxy_->setSourceModel(model_);
  proxy_->setSortRole(kSortRole);
  proxy_->setSortLocaleAware(true);

  table_ = new QTableView(this);
  table_->setObjectName(QStringLiteral("browserTable"));
  table_->setModel(proxy_);
  table_->setSortingEnabled(true);
  table_->sortByColumn(-1, Qt::AscendingOrder);  // the store's order until a heading is clicked
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  table_->verticalHeader()->setDefaultSectionSize(22);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setContextMenuPolicy(Qt::CustomContextMenu);
  table_->setToolTip(QStringLiteral("双击或回车打开链接；右键可打开报告、转载列表"));
  connect(table_, &QTableView::activated, this, [this](const QModelIndex& index) { openLink(index.row()); });
  connect(table_, &QWidget::customContextMenuRequested, this, &ResultsBrowser::showContextMenu);
  const std::initializer_list<std::pair<int, int>> widths{
      {kTask, 110},       {kTitle, 300}, {kLabel, 96},      {kScoreWords, 50},
      {kScore, 50},       {kSource, 90}, {kPublished, 140}, {kFirstSearch, 140},
      {kLastSearch, 140}, {kEngine, 80}, {kClicks, 50},     {kReplies, 50}};
  for (const auto& [column, width] : widths) table_->setColumnWidth(column, width);

  auto* openLinkButton = new QPushButton(QStringLiteral("打开链接"), this);
  connect(openLinkButton, &QPushButton::clicked, this, [this] { openLink(currentRow()); });
  auto* openReportButton = new QPushButton(QStringLiteral("打开报告"), this);
  connect(openReportButton, &QPushButton::clicked, this, [this] { openReport(currentRow()); });
  csvButton_ = new QPushButton(QStringLiteral("导出 CSV…"), this);
  csvButton_->setToolTip(QStringLiteral("把显示的条目导出为 CSV 文件"));
  connect(csvButton_, &QPushButton::clicked, this, [this] { chooseExport(ExportFormat::Csv); });
  xlsxButton_ = new QPushButton(QStringLiteral("导出 Excel…"), this);
  xlsxButton_->setToolTip(QStringLiteral("把显示的条目导出为 .xlsx 工作簿"));
  connect(xlsxButton_, &QPushButton::clicked, this, [this] { chooseExport(ExportFormat::Xlsx); });

  status_ = new QLabel(this);
  status_->setObjectName(QStringLiteral("browserStatus"));
  status_->setWordWrap(true);

  auto* filters = new QHBoxLayout;
  const auto labelled = [&](const QString& caption, QWidget* w) {
    auto* l = new QLabel(caption, this);
    l->setBuddy(w);
    filters->addWidget(l);
    filters->addWidget(w);
  };
  labelled(QStringLiteral("任务(&T)"), taskBox_);
  labelled(QStringLiteral("倾向(&L)"), labelBox_);
  labelled(QStringLiteral("引擎(&E)"), engineBox_);
  filters->addWidget(fromOn_);
  filters->addWidget(fromEdit_);
  filters->addWidget(toOn_);
  filters->addWidget(toEdit_);
  labelled(QStringLiteral("标题(&S)"), search_);
  filters->setStretchFactor(search_, 1);
  filters->addWidget(queryButton_);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(status_, 1);
  bottom->addWidget(openLinkButton);
  bottom->addWidget(openReportButton);
  bottom->addWidget(csvButton_);
  bottom->addWidget(xlsxButton_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(table_, 1);
  layout->addLayout(bottom);

  taskBox_->addItem(QStringLiteral("全部任务"), QString());
  engineBox_->addItem(QStringLiteral("全部引擎"), QString());
}

ResultsFilter ResultsBrowser::filter() const {
  ResultsFilter f;
  f.task = taskBox_->currentData().toString();
  const int label = labelBox_->currentData().toInt();
  if (label >= 0) f.label = static_cast<LabelClass>(label);
  f.engine = engineBox_->currentData().toString();
  if (fromOn_->isChecked()) f.from = fromEdit_->date();
  if (toOn_->isChecked()) f.to = toEdit_->date();
  f.titleWords = search_->text().trimmed();
  return f;
}

void ResultsBrowser::setOffered(QComboBox* box, const QStringList& values, const QString& keep) {
  const QSignalBlocker blocker(box);
  const QString allText = box->itemText(0);
  box->clear();
  box->addItem(allText, QString());
  for (const QString& v : values) box->addItem(v, v);
  if (!keep.isEmpty() && box->findData(keep) < 0) box->addItem(keep, keep);
  box->setCurrentIndex(std::max(0, box->findData(keep)));
  for (int i = 1; i < box->count(); ++i) box->setItemData(i, box->itemText(i), Qt::ToolTipRole);
}

bool ResultsBrowser::applyFilter(const ResultsFilter& f, QString* problem) {
  {
    const QSignalBlocker b1(fromOn_), b2(toOn_), b3(labelBox_);
    setOffered(taskBox_, {}, f.task);
    setOffered(engineBox_, {}, f.engine);
    labelBox_->setCurrentIndex(std::max(0, labelBox_->findData(f.label ? static_cast<int>(*f.label) : -1)));
    fromOn_->setChecked(f.from.isValid());
    fromEdit_->setEnabled(f.from.isValid());
    if (f.from.isValid()) fromEdit_->setDate(f.from);
    toOn_->setChecked(f.to.isValid());
    toEdit_->setEnabled(f.to.isValid());
    if (f.to.isValid()) toEdit_->setDate(f.to);
    search_->setText(f.titleWords);
  }
  return refresh(problem);
}

bool ResultsBrowser::refresh(QString* problem) {
  QString failure;
  const ResultsFilter f = filter();
  std::vector<store::StoredItem> all;
  std::vector<std::string> names;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    status_->setText(QStringLiteral("正在读取结果库…"));
    status_->repaint();  // shown before the reading blocks the window
    std::unique_ptr<store::ResultsStore> resultsStore = open_results_store(context_.programDir, &failure);
    if (resultsStore) {
      if (f.from.isValid() && f.to.isValid() && f.from > f.to) {
        failure = QStringLiteral("起始日期晚于结束日期，请改正日期范围。");
      } else if (!resultsStore->task_names(names) || !resultsStore->query_items(store_query(f), all)) {
        failure = store_problem(*resultsStore);
      }
    }
    QApplication::restoreOverrideCursor();
  }
  if (!failure.isEmpty()) {
    items_.clear();
    showItems();
    status_->setText(failure);
    if (problem) *problem = failure;
    return false;
  }

  QStringList tasks;
  for (const std::string& n : names) tasks << text(n);
  setOffered(taskBox_, tasks, f.task);
  // The engines of the chosen task and days, whatever the other filters say.
  QStringList engines;
  QSet<QString> seen;
  for (const store::StoredItem& item : all) {
    const QString engine = text(item.item.engine);
    if (!engine.isEmpty() && !seen.contains(engine)) {
      seen.insert(engine);
      engines << engine;
    }
  }
  engines.sort();
  setOffered(engineBox_, engines, f.engine);

  items_.clear();
  for (store::StoredItem& item : all) {
    if (matches(f, item)) items_.push_back(std::move(item));
  }
  showItems();
  status_->setText(QStringLiteral("共 %1 条").arg(items_.size()));
  return true;
}

void ResultsBrowser::showItems() {
  const int sortColumn = table_->horizontalHeader()->sortIndicatorSection();
  const Qt::SortOrder order = table_->horizontalHeader()->sortIndicatorOrder();
  model_->removeRows(0, model_->rowCount());
  for (size_t i = 0; i < items_.size(); ++i) {
    const store::StoredItem& s = items_[i];
    const store::ItemRecord& r = s.item;
    const QString labelText = label_class(r) == LabelClass::Unscored
                                  ? QStringLiteral("%1（未判定）").arg(text(r.label))
                                  : text(r.label);
    QList<QStandardItem*> row;
    row << cell(text(s.taskName), text(s.taskName));
    row[0]->setData(static_cast<qulonglong>(i), kIndexRole);
    row << cell(text(r.title), text(r.title));
    row[1]->setToolTip(text(r.title));
    row << cell(labelText, static_cast<int>(label_class(r)));
    row << cell(QString::number(r.scoreWords), r.scoreWords, true);
    row << cell(QString::number(r.score, 'g', 4), r.score, true);
    row << cell(text(r.source), text(r.source));
    row << cell(text(r.publishTime), text(r.publishTime));
    row << cell(text(s.firstSearch), text(s.firstSearch));
    row << cell(text(s.lastSearch), text(s.lastSearch));
    row << cell(text(r.engine), text(r.engine));
    row << cell(QString::number(r.clicks), static_cast<qlonglong>(r.clicks), true);
    row << cell(QString::number(r.replies), static_cast<qlonglong>(r.replies), true);
    row << cell(text(r.link), text(r.link));
    if (label_class(r) == LabelClass::Negative) row[kLabel]->setForeground(QColor(0xc0, 0x10, 0x10));
    model_->appendRow(row);
  }
  if (sortColumn >= 0) proxy_->sort(sortColumn, order);
  const bool any = !items_.empty();
  csvButton_->setEnabled(any);
  xlsxButton_->setEnabled(any);
}

const store::StoredItem* ResultsBrowser::itemAt(int row) const {
  if (row < 0 || row >= proxy_->rowCount()) return nullptr;
  const QModelIndex source = proxy_->mapToSource(proxy_->index(row, kTask));
  const qulonglong i = model_->data(source, kIndexRole).toULongLong();
  return i < items_.size() ? &items_[i] : nullptr;
}

std::vector<store::StoredItem> ResultsBrowser::shownItems() const {
  std::vector<store::StoredItem> shown;
  shown.reserve(static_cast<size_t>(proxy_->rowCount()));
  for (int row = 0; row < proxy_->rowCount(); ++row) shown.push_back(*itemAt(row));
  return shown;
}

int ResultsBrowser::currentRow() const {
  const QModelIndex index = table_->currentIndex();
  return index.isValid() ? index.row() : -1;
}

bool ResultsBrowser::exportShown(const QString& path, ExportFormat format, QString* problem) const {
  const std::vector<store::StoredItem> shown = shownItems();
  if (format == ExportFormat::Xlsx) {
    std::string error;
    if (store::write_xlsx(shown, QFile::encodeName(path).toStdString(), error)) return true;
    *problem = QStringLiteral("导出失败：%1").arg(text(error));
    return false;
  }
  // Written aside and renamed at the end, so a failed export leaves no half file.
  QSaveFile file(path);
  const std::string csv = store::csv_text(shown);
  if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), static_cast<qint64>(csv.size())) < 0 ||
      !file.commit()) {
    *problem = QStringLiteral("导出失败：无法写入 %1（%2）").arg(path, file.errorString());
    return false;
  }
  return true;
}

void ResultsBrowser::chooseExport(ExportFormat format) {
  const bool xlsx = format == ExportFormat::Xlsx;
  const QString suggested = QDir(programfolder::resultDir(context_.programDir))
                                .filePath(QStringLiteral("结果导出_%1.%2")
                                              .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                                                   xlsx ? QStringLiteral("xlsx") : QStringLiteral("csv")));
  QString path = QFileDialog::getSaveFileName(
      this, xlsx ? QStringLiteral("导出 Excel 工作簿") : QStringLiteral("导出 CSV"), suggested,
      xlsx ? QStringLiteral("Excel 工作簿 (*.xlsx)") : QStringLiteral("CSV 文件 (*.csv)"));
  if (path.isEmpty()) return;
  const QString suffix = xlsx ? QStringLiteral(".xlsx") : QStringLiteral(".csv");
  if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  QString problem;
  if (!exportShown(path, format, &problem)) {
    messagebox::showMessage(this, problem);
    return;
  }
  status_->setText(QStringLiteral("共 %1 条，已导出到 %2").arg(shownCount()).arg(path));
}

void ResultsBrowser::openLink(int row) {
  const store::StoredItem* item = itemAt(row);
  if (!item) return;
  const QUrl url(text(item->item.link));
  if (!is_web_link(url)) {
    messagebox::showMessage(this, QStringLiteral("这个链接不是网页地址，不打开：%1").arg(url.toString()));
    return;
  }
  context_.desktop->openUrl(url);
}

void ResultsBrowser::openReport(int row) {
  const store::StoredItem* item = itemAt(row);
  if (!item) return;
  const QString report = newest_report_path(
      context_.programDir,
      task_file_name_in_list(programfolder::taskListPath(context_.programDir), text(item->taskName)));
  if (report.isEmpty()) {
    messagebox::showMessage(this, apptext::kNoReportYet);
    return;
  }
  context_.desktop->openLocalPath(report);
}

void ResultsBrowser::openRepostList(int row) {
  const store::StoredItem* item = itemAt(row);
  if (!item || item->item.repostFile.empty()) return;
  // The stored name is below result/; one that leads out of it is not opened.
  const QDir result(programfolder::resultDir(context_.programDir));
  const QString path = QDir::cleanPath(result.filePath(text(item->item.repostFile)));
  if (!path.startsWith(QDir::cleanPath(result.path()) + QLatin1Char('/')) || !QFileInfo::exists(path)) {
    messagebox::showMessage(this, apptext::kNoRepostYet);
    return;
  }
  context_.desktop->openLocalPath(path);
}

void ResultsBrowser::showContextMenu(const QPoint& at) {
  const QModelIndex index = table_->indexAt(at);
  if (!index.isValid()) return;
  const int row = index.row();
  const store::StoredItem* item = itemAt(row);
  if (!item) return;
  QMenu menu(this);
  menu.addAction(QStringLiteral("打开链接"), this, [this, row] { openLink(row); });
  menu.addAction(QStringLiteral("打开报告"), this, [this, row] { openReport(row); });
  QAction* repost =
      menu.addAction(QStringLiteral("打开转载列表"), this, [this, row] { openRepostList(row); });
  repost->setEnabled(!item->item.repostFile.empty());
  menu.addAction(QStringLiteral("复制链接"), this,
                 [link = text(item->item.link)] { QApplication::clipboard()->setText(link); });
  menu.exec(table_->viewport()->mapToGlobal(at));
}

}  // namespace lorvik::taskmanager
