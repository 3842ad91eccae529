#include "test_support.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include "form1.h"
#include "form2.h"

namespace lorvik::test {

namespace {

QString escapedXml(const QString& text) {
  QString out = text;
  out.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  out.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  out.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  return out;
}

}  // namespace

QByteArray taskListXml(const QList<StoredTask>& tasks) {
  QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<RECORDS>\n");
  for (const StoredTask& t : tasks) {
    xml += QStringLiteral("  <RECORD>\n");
    const auto element = [&](const char* name, const QString& value) {
      xml += QStringLiteral("    <%1>%2</%1>\n").arg(QLatin1String(name), escapedXml(value));
    };
    element("ID", t.id);
    element("TOPICNAME", t.topicName);
    element("ENGINETYPE", QStringLiteral("9"));
    element("TOPICTEXT", t.topicText);
    element("GATHERTYPE", QStringLiteral("0"));
    element("STATE", t.state);
    element("FILTERDICT", t.filterDict);
    element("GATHERDAYNUM", t.gatherDayNum);
    element("SEARCHFIELD", t.searchField);
    xml += QStringLiteral("  </RECORD>\n");
  }
  xml += QStringLiteral("</RECORDS>\n");
  return xml.toUtf8();
}

StoredTask makeTask(const QString& id, const QString& name, const QString& conditions, const QString& state) {
  StoredTask task;
  task.id = id;
  task.topicName = name;
  task.topicText = conditions;
  task.state = state;
  return task;
}

QList<StoredTask> numberedTasks(int n) {
  QList<StoredTask> tasks;
  for (int i = 0; i < n; ++i) {
    const QString id = QString::number(i + 2);
    tasks.append(makeTask(id, QStringLiteral("任务") + id, QStringLiteral("条件") + id));
  }
  return tasks;
}

TempProgramFolder::TempProgramFolder() { dir_.setAutoRemove(true); }

QString TempProgramFolder::filePath(const QString& relative) const {
  return QDir(dir_.path()).filePath(relative);
}

void TempProgramFolder::writeFile(const QString& relative, const QByteArray& bytes) const {
  QDir().mkpath(QFileInfo(filePath(relative)).path());
  QFile f(filePath(relative));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    qFatal("cannot write %s", qPrintable(f.fileName()));
  f.write(bytes);
}

QByteArray TempProgramFolder::readFile(const QString& relative) const {
  QFile f(filePath(relative));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

void TempProgramFolder::makeFolder(const QString& relative) const { QDir(dir_.path()).mkpath(relative); }

ModalAnswerer::ModalAnswerer() {
  connect(&timer_, &QTimer::timeout, this, &ModalAnswerer::poll);
  timer_.start(10);
}

void ModalAnswerer::poll() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal || !modal->isVisible()) return;
  for (const QPointer<QWidget>& seen : handled_) {
    if (seen == modal) return;
  }
  handled_.append(modal);
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    texts << box->text();
    details << box->informativeText();
    icons << box->icon();
    defaults << (box->defaultButton() ? box->standardButton(box->defaultButton()) : QMessageBox::NoButton);
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    if (!answers_.empty()) {
      answer = answers_.front();
      answers_.pop_front();
    }
    QAbstractButton* button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
    if (!button) button = box->button(QMessageBox::Yes);
    if (!button) button = box->button(QMessageBox::Ok);
    if (button) {
      button->click();
    } else {
      box->reject();
    }
    return;
  }
  if (auto* editor = qobject_cast<TForm2*>(modal)) {
    ++editorsSeen;
    std::function<void(TForm2*)> handler;
    if (!editorHandlers_.empty()) {
      handler = std::move(editorHandlers_.front());
      editorHandlers_.pop_front();
    }
    // Run the handler from its own timer: a timer is not fired again while its slot runs, and
    // the handler may open further boxes that this poll has to answer.
    QPointer<TForm2> guard(editor);
    QTimer::singleShot(0, this, [guard, handler] {
      if (guard && handler) handler(guard);
      if (guard && guard->isVisible()) guard->reject();
    });
    return;
  }
  modal->close();
}

void clickCell(TForm1& form, int col, int row) {
  QTableWidget* grid = form.StringGrid1;
  const QModelIndex index = grid->model()->index(row, col);
  grid->scrollTo(index);
  const QRect rect = grid->visualRect(index);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

void setModified(const QString& path, int offsetSeconds) {
  QFile f(path);
  if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(QDateTime::currentDateTime().addSecs(offsetSeconds),
                                                      QFileDevice::FileModificationTime)) {
    qFatal("cannot set the time of %s", qPrintable(path));
  }
}

void makeExecutable(const QString& path) {
  if (!QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ReadOwner))
    qFatal("cannot make %s executable", qPrintable(path));
}

}  // namespace lorvik::test
