#include "engine_types.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include "gbk_text.h"

namespace lorvik::taskmanager {

namespace {

// The file's text: the declared encoding decides; a file without declaration is UTF-8.
QString decoded_xml(const QByteArray& bytes) {
  static const QRegularExpression kDeclaration(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
  static const QRegularExpression kEncoding(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
  const QString head = QString::fromLatin1(bytes.left(200));
  const QRegularExpressionMatch declaration = kDeclaration.match(head);
  QString encoding;
  qsizetype bodyStart = 0;
  if (declaration.hasMatch()) {
    encoding = kEncoding.match(declaration.captured(0)).captured(1).toLower();
    bodyStart = declaration.capturedEnd(0);
  }
  const QByteArray body = bytes.mid(bodyStart);
  if (encoding == QLatin1String("gbk") || encoding == QLatin1String("gb2312") ||
      encoding == QLatin1String("gb18030"))
    return from_gbk(body);
  return QString::fromUtf8(body);
}

}  // namespace

QList<EngineType> read_engine_types(const QString& engineXmlPath, QString* problem) {
  QFile file(engineXmlPath);
  if (!file.open(QIODevice::ReadOnly)) {
    if (problem)
      *problem = QStringLiteral("无法读取搜索引擎文件 %1：%2").arg(engineXmlPath, file.errorString());
    return {};
  }
  QDomDocument doc;
  QString message;
  int line = 0;
  if (!doc.setContent(decoded_xml(file.readAll()), &message, &line)) {
    if (problem) {
      *problem =
          QStringLiteral("搜索引擎文件 %1 格式错误：第 %2 行：%3").arg(engineXmlPath).arg(line).arg(message);
    }
    return {};
  }
  QList<EngineType> types;
  for (QDomElement record = doc.documentElement().firstChildElement(QStringLiteral("RECORD"));
       !record.isNull(); record = record.nextSiblingElement(QStringLiteral("RECORD"))) {
    bool ok = false;
    const int typeId = record.firstChildElement(QStringLiteral("TYPEID")).text().trimmed().toInt(&ok);
    if (!ok || typeId < 0) continue;
    auto it =
        std::find_if(types.begin(), types.end(), [&](const EngineType& t) { return t.typeId == typeId; });
    if (it == types.end()) {
      types.append(EngineType{typeId, {}, {}});
      it = types.end() - 1;
    }
    const QString typeName = record.firstChildElement(QStringLiteral("TYPENAME")).text().trimmed();
    if (!typeName.isEmpty() && !it->typeNames.contains(typeName)) it->typeNames << typeName;
    const QString engineName = record.firstChildElement(QStringLiteral("ENGINENAME")).text().trimmed();
    if (!engineName.isEmpty()) it->engineNames << engineName;
  }
  std::sort(types.begin(), types.end(),
            [](const EngineType& a, const EngineType& b) { return a.typeId < b.typeId; });
  return types;
}

bool selects_type(const QString& engineTypeText, int typeId) {
  return engineTypeText.contains(QString::number(typeId));
}

QString engine_type_text(const QList<int>& typeIds) {
  QStringList parts;
  for (int id : typeIds) parts << QString::number(id);
  return parts.join(QLatin1Char(','));
}

}  // namespace lorvik::taskmanager
