/*
 * Translates between list positions in the editor and the texts stored for them, and cleans up
 * task names. The period functions share one table, kPeriods, in which the position of a row is
 * the list index; unknown input falls back to a fixed value instead of failing.
 */
#include "task_values.h"

#include <array>

namespace lorvik::taskmanager::taskvalues {

namespace {

struct Period {
  const char16_t* item;
  const char16_t* days;
};

// Moving or inserting a row shifts the index of those after it; 30 days sits at index 4. The day
// texts must stay distinct, as indexForDayNum returns the first match.
constexpr std::array<Period, 10> kPeriods{{
    {u"当天", u"1"},
    {u"三天内", u"3"},
    {u"一周内", u"7"},
    {u"半月内", u"15"},
    {u"一个月", u"30"},
    {u"三个月", u"90"},
    {u"半年内", u"180"},
    {u"一年内", u"365"},
    {u"两年内", u"730"},
    {u"无限期", u"3650"},
}};

bool isBlankOrControl(QChar c) { return c.unicode() <= 0x20; }

}  // namespace

QStringList searchMethodItems() {
  return {QStringLiteral("标题&时间搜索"), QStringLiteral("正文&相关度搜索")};
}

QString searchFieldForIndex(int index) { return index == 0 ? QStringLiteral("1") : QStringLiteral("2"); }

int indexForSearchField(const QString& stored) { return stored == QLatin1String("1") ? 0 : 1; }

QStringList periodItems() {
  QStringList items;
  for (const Period& p : kPeriods) items << QString::fromUtf16(p.item);
  return items;
}

QString dayNumForIndex(int index) {
  if (index < 0 || index >= static_cast<int>(kPeriods.size())) return QStringLiteral("1");
  return QString::fromUtf16(kPeriods[index].days);
}

int indexForDayNum(const QString& stored) {
  for (int i = 0; i < static_cast<int>(kPeriods.size()); ++i) {
    if (stored == QString::fromUtf16(kPeriods[i].days)) return i;
  }
  return 0;
}

// Text made of blanks alone ends with begin equal to end and gives an empty string.
QString trimBlanksAndControls(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && isBlankOrControl(text[begin])) ++begin;
  while (end > begin && isBlankOrControl(text[end - 1])) --end;
  return text.mid(begin, end - begin);
}

QString trimplace(const QString& text) {
  // Only 0x20 is removed inside the name, so a tab between two letters stays.
  QString name = trimBlanksAndControls(text);
  name.remove(QChar(u' '));
  return name;
}

QString stateText(bool enabled) { return enabled ? QStringLiteral("1") : QStringLiteral("0"); }

QString toggledState(const QString& stored) {
  return stored == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1");
}

}  // namespace lorvik::taskmanager::taskvalues
