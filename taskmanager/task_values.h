// The editor's value tables (list index <-> stored text) and the task-name clean-up.
// Pure functions, so the tables can be checked without a window.
#pragma once

#include <QString>
#include <QStringList>

namespace lorvik::taskmanager::taskvalues {

// Items of the search-method list, index 0 and 1.
QStringList searchMethodItems();
// Stored SEARCHFIELD text of a search-method index: 0 -> "1", anything else -> "2".
QString searchFieldForIndex(int index);
// List index of a stored SEARCHFIELD text: "1" -> 0, any other text -> 1.
int indexForSearchField(const QString& stored);

// Items of the collection-period list, index 0 to 9.
QStringList periodItems();
// Stored GATHERDAYNUM text of a period index; an index outside 0-9 gives "1".
QString dayNumForIndex(int index);
// List index of a stored GATHERDAYNUM text; a text that is none of the ten values gives 0.
int indexForDayNum(const QString& stored);

// Leading and trailing characters up to and including the blank (0x20) removed; everything
// else, the full-width blank included, stays.
QString trimBlanksAndControls(const QString& text);
// The task name as stored: trimmed as above, then every remaining ASCII blank removed.
QString trimplace(const QString& text);

// Stored STATE text: "1" enabled, "0" disabled.
QString stateText(bool enabled);
// The state after a toggle: "1" becomes "0"; "0", empty or any other text becomes "1".
QString toggledState(const QString& stored);

}  // namespace lorvik::taskmanager::taskvalues
