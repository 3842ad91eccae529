#include "report_names.h"

#include <QRegularExpression>

#include "gbk_text.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"

namespace lorvik::taskmanager {

namespace {

const QString kReportMarker = QStringLiteral("互联网信息报告_");

}  // namespace

std::string collector_task_name(const QString& taskName) {
  const QByteArray gbk = to_gbk(taskName);
  return collector::cut_to_field(std::string_view(gbk.constData(), static_cast<std::size_t>(gbk.size())),
                                 kTaskNameBytes + 1);
}

QString from_collector_name(const std::string& gbk) {
  return from_gbk(QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size())));
}

QString file_safe_task_name(const QString& taskName) {
  return from_collector_name(collector::normalfilename(collector_task_name(taskName)));
}

bool is_report_file_of(const QString& fileName, const QString& safeName) {
  static const QRegularExpression kDatePart(QStringLiteral("^[0-9]+-[0-9]+-[0-9]+\\.xls$"));
  const QString head = safeName + kReportMarker;
  if (safeName.isEmpty() || !fileName.startsWith(head)) return false;
  return kDatePart.match(QStringView(fileName).mid(head.size())).hasMatch();
}

}  // namespace lorvik::taskmanager
