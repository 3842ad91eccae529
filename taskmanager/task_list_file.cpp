/*
 * Moves a task list between its file and a QDomDocument, in both directions. Loading leaves the
 * parsing to Qt; saving builds the whole text in memory first, with writeElement and writeNode
 * calling each other down the tree and appending to one QString that is turned into UTF-8 at the
 * end. Every failure comes back as false, with a message if the caller passed a place for it.
 */
#include "task_list_file.h"

#include <QDomNamedNodeMap>
#include <QFile>
#include <QSaveFile>

namespace lorvik::taskmanager::tasklist {

namespace {

const QByteArray kDeclarationLine = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");

// XML 1.0 allows no control characters but tab, line feed and carriage return; a pasted one
// would make the whole list unreadable, so it is left out.
bool allowedInXml(QChar c) {
  const char16_t u = c.unicode();
  return u >= 0x20 || u == u'\t' || u == u'\n' || u == u'\r';
}

// Reads the source once and writes to a new string, so the ampersand of an entity just written is
// never escaped again: a<b&c becomes a&lt;b&amp;c. Quotes matter only in attributes, whose values
// writeElement puts between double quotes.
QString escaped(const QString& text, bool inAttribute) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text) {
    switch (c.unicode()) {
      case u'&':
        out += QLatin1String("&amp;");
        break;
      case u'<':
        out += QLatin1String("&lt;");
        break;
      case u'>':
        out += QLatin1String("&gt;");
        break;
      case u'"':
        if (inAttribute) {
          out += QLatin1String("&quot;");
        } else {
          out += c;
        }
        break;
      default:
        if (allowedInXml(c)) out += c;
    }
  }
  return out;
}

// Comments count as well, because the one-line form in writeElement has no way to write a comment
// as a comment.
bool hasElementChild(const QDomNode& node) {
  for (QDomNode c = node.firstChild(); !c.isNull(); c = c.nextSibling()) {
    if (c.isElement() || c.isComment()) return true;
  }
  return false;
}

void writeNode(const QDomNode& node, int depth, QString& out);

void writeElement(const QDomElement& e, int depth, QString& out) {
  const QString indent(depth * 2, QChar(u' '));
  out += indent + QLatin1Char('<') + e.tagName();
  const QDomNamedNodeMap attributes = e.attributes();
  for (int i = 0; i < attributes.count(); ++i) {
    const QDomAttr a = attributes.item(i).toAttr();
    out += QLatin1Char(' ') + a.name() + QLatin1String("=\"") + escaped(a.value(), true) + QLatin1Char('"');
  }
  out += QLatin1Char('>');
  // A line feed or indent inside a text-only element would be read back as part of its value, so
  // only elements with an element or comment child are spread over lines.
  if (hasElementChild(e)) {
    out += QLatin1Char('\n');
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling()) writeNode(c, depth + 1, out);
    out += indent;
  } else {
    // Text-only element on one line; CDATA sections keep their text, written as plain text.
    for (QDomNode c = e.firstChild(); !c.isNull(); c = c.nextSibling()) {
      if (c.isCharacterData()) out += escaped(c.toCharacterData().data(), false);
    }
  }
  out += QLatin1String("</") + e.tagName() + QLatin1String(">\n");
}

void writeNode(const QDomNode& node, int depth, QString& out) {
  if (node.isElement()) {
    writeElement(node.toElement(), depth, out);
  } else if (node.isComment()) {
    QString text = node.toComment().data();
    text.replace(QLatin1String("--"), QLatin1String("- -"));
    out += QString(depth * 2, QChar(u' ')) + QLatin1String("<!--") + text + QLatin1String("-->\n");
  } else if (node.isCharacterData()) {
    // Text between elements of mixed content.
    const QString text = escaped(node.toCharacterData().data(), false).trimmed();
    // Without the trimming, the indent and line feed written here would come back as text on the
    // next load and be indented once more.
    if (!text.isEmpty()) out += QString(depth * 2, QChar(u' ')) + text + QLatin1Char('\n');
  }
}

}  // namespace

bool loadTaskList(const QString& path, QDomDocument& doc, QString* problem) {
  // Cleared before the first check, so the early returns do not leave the caller's earlier list in
  // doc.
  doc.clear();
  QFile file(path);
  if (!file.exists()) {
    if (problem) *problem = QStringLiteral("任务列表文件 %1 不存在。").arg(path);
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    if (problem) *problem = QStringLiteral("无法打开任务列表文件 %1：%2").arg(path, file.errorString());
    return false;
  }
  QString message;
  int line = 0;
  int column = 0;
  if (!doc.setContent(&file, &message, &line, &column)) {
    doc.clear();
    if (problem) {
      *problem = QStringLiteral("任务列表文件 %1 格式错误：第 %2 行，第 %3 列：%4")
                     .arg(path)
                     .arg(line)
                     .arg(column)
                     .arg(message);
    }
    return false;
  }
  return true;
}

QByteArray serializeTaskList(const QDomDocument& doc) {
  QString body;
  const QDomElement root = doc.documentElement();
  if (!root.isNull()) writeElement(root, 0, body);
  return kDeclarationLine + body.toUtf8();
}

bool saveTaskList(const QString& path, const QDomDocument& doc, QString* problem) {
  QSaveFile file(path);
  const QByteArray bytes = serializeTaskList(doc);
  // The order matters: the rename happens in commit, reached only after the file opened and every
  // byte was written. When a step fails, QSaveFile drops the temporary file on destruction.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
    if (problem) *problem = QStringLiteral("无法保存任务列表文件 %1：%2").arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace lorvik::taskmanager::tasklist
