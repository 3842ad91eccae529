#include "results_filter.h"

#include <QStringList>

namespace lorvik::taskmanager {

LabelClass label_class(const store::ItemRecord& item) {
  if (item.scoreWords == 0) return LabelClass::Unscored;
  const QString label = QString::fromStdString(item.label);
  if (label == QStringLiteral("正面")) return LabelClass::Positive;
  if (label == QStringLiteral("中性")) return LabelClass::Neutral;
  if (label == QStringLiteral("负面")) return LabelClass::Negative;
  return LabelClass::Other;
}

QString label_class_name(LabelClass label) {
  switch (label) {
    case LabelClass::Positive:
      return QStringLiteral("正面");
    case LabelClass::Neutral:
      return QStringLiteral("中性");
    case LabelClass::Negative:
      return QStringLiteral("负面");
    case LabelClass::Unscored:
      return QStringLiteral("未判定");
    case LabelClass::Other:
      break;
  }
  return {};
}

store::ItemQuery store_query(const ResultsFilter& filter) {
  store::ItemQuery query;
  query.taskName = filter.task.toStdString();
  if (filter.from.isValid())
    query.seenFrom = filter.from.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 00:00:00";
  if (filter.to.isValid())
    query.seenTo = filter.to.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 23:59:59";
  return query;
}

bool matches(const ResultsFilter& filter, const store::StoredItem& item) {
  if (filter.label && label_class(item.item) != *filter.label) return false;
  if (!filter.engine.isEmpty() && QString::fromStdString(item.item.engine) != filter.engine) return false;
  const QString title = QString::fromStdString(item.item.title);
  for (const QString& word : filter.titleWords.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!title.contains(word, Qt::CaseInsensitive)) return false;
  }
  return true;
}

}  // namespace lorvik::taskmanager
