// What the results browser shows: the filter the user sets (task, label, engine, days seen,
// words of the title), split into the store query and the tests done on its answer; and the
// label class of an item, which keeps the items no sentiment word scored apart (the report
// labels them 正面).
#pragma once

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

#include "store/store_records.h"

namespace lorvik::taskmanager {

enum class LabelClass { Positive, Neutral, Negative, Unscored, Other };

// Unscored when no dictionary word made the score, else the stored label.
LabelClass label_class(const store::ItemRecord& item);
// 正面, 中性, 负面, 未判定; empty for Other.
QString label_class_name(LabelClass label);

struct ResultsFilter {
  QString task;                     // empty = every task
  std::optional<LabelClass> label;  // none = every label
  QString engine;                   // empty = every engine
  QDate from, to;                   // items seen on these days (between first and last search); null = open
  QString titleWords;               // blank-separated words all found in the title, any letter case
};

// The part of the filter the store answers: task and days, as lorvik-export's --task, --from
// and --to.
store::ItemQuery store_query(const ResultsFilter& filter);
// The rest: label, engine and title words.
bool matches(const ResultsFilter& filter, const store::StoredItem& item);

}  // namespace lorvik::taskmanager
