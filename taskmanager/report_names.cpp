#include "report_names.h"

#include <QRegularExpression>

#include "gbk_char.h"
#include "gbk_text.h"

namespace lorvik::taskmanager {

namespace {

const QString kReportMarker = QStringLiteral("互联网信息报告_");

// The first bytes of a GBK text that fit in limit bytes, never half a character.
QByteArray cut_at_character(const QByteArray& gbk, int limit) {
  if (gbk.size() <= limit) return gbk;
  const std::string_view text(gbk.constData(), static_cast<std::size_t>(gbk.size()));
  std::size_t end = 0;
  while (end < text.size()) {
    const std::size_t length = gbk::char_length(text, end);
    if (end + length > static_cast<std::size_t>(limit)) break;
    end += length;
  }
  return gbk.left(static_cast<qsizetype>(end));
}

// Drops the one-byte characters a file name cannot hold (separators, wildcards, control
// characters) and widens "%"; walks by character so a trail byte that looks like "\" or "|" stays
// part of its character.
QByteArray without_forbidden_characters(const QByteArray& gbk) {
  static const QByteArray kRemoved("\\/:*?\"<>|");
  static const QByteArray kFullWidthPercent("\xA3\xA5");
  const std::string_view text(gbk.constData(), static_cast<std::size_t>(gbk.size()));
  QByteArray out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t length = gbk::char_length(text, pos);
    const char c = text[pos];
    if (length == 1 && c == '%') {
      out.append(kFullWidthPercent);
    } else if (length == 1 && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || kRemoved.contains(c))) {
      // dropped
    } else {
      out.append(text.data() + pos, static_cast<qsizetype>(length));
    }
    pos += length;
  }
  return out;
}

}  // namespace

QString file_safe_task_name(const QString& taskName) {
  return from_gbk(without_forbidden_characters(cut_at_character(to_gbk(taskName), kTaskNameBytes)));
}

bool is_report_file_of(const QString& fileName, const QString& safeName) {
  static const QRegularExpression kDatePart(QStringLiteral("^[0-9]+-[0-9]+-[0-9]+\\.xls$"));
  const QString head = safeName + kReportMarker;
  if (safeName.isEmpty() || !fileName.startsWith(head)) return false;
  return kDatePart.match(QStringView(fileName).mid(head.size())).hasMatch();
}

}  // namespace lorvik::taskmanager
