// Operations on the task list DOM: reading and setting a record's elements, appending a new
// task, toggling a state. The windows load the file, call these and save the file.
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

namespace lorvik::taskmanager::taskdoc {

// Element names of a task record.
inline const QString kRecord = QStringLiteral("RECORD");
inline const QString kId = QStringLiteral("ID");
inline const QString kTopicName = QStringLiteral("TOPICNAME");
inline const QString kEngineType = QStringLiteral("ENGINETYPE");
inline const QString kTopicText = QStringLiteral("TOPICTEXT");
inline const QString kGatherType = QStringLiteral("GATHERTYPE");
inline const QString kState = QStringLiteral("STATE");
inline const QString kFilterDict = QStringLiteral("FILTERDICT");
inline const QString kGatherDayNum = QStringLiteral("GATHERDAYNUM");
inline const QString kSearchField = QStringLiteral("SEARCHFIELD");

// What the editor writes into a record besides its ID.
struct TaskFields {
  QString topicName;                         // already cleaned by trimplace
  QString topicText;                         // search conditions as typed
  QString filterDict;                        // content-match words as typed
  QString state;                             // "1" or "0"
  QString gatherDayNum;                      // days, one of the ten period values
  QString searchField;                       // "1" or "2"
  QString engineType = QStringLiteral("9");  // the engine types the task runs on
  QString gatherType = QStringLiteral("0");  // "0" whole web, "1" fixed sites
};

// Stored GATHERTYPE texts.
inline const QString kWholeWeb = QStringLiteral("0");
inline const QString kFixedSites = QStringLiteral("1");

// Text of the first child element called name; empty when the record has none.
QString childText(const QDomNode& record, const QString& name);

// Replaces the text of the first child element called name, or appends such an element at
// the end of the record when there is none.
void setChildText(QDomDocument& doc, QDomElement& record, const QString& name, const QString& value);

// Sets the elements of an existing record in the editor's order; ID stays.
void writeTaskFields(QDomDocument& doc, QDomElement& record, const TaskFields& fields);

// The ID a new task gets: the last element's ID + 1, or 2 when the root has no element
// (comments and other nodes do not count). Returns false (and the offending text in badId)
// when the last element's ID is not a decimal integer or has no successor in 32 bits.
bool nextTaskId(const QDomElement& root, int* id, QString* badId);

// Appends a new RECORD with all nine elements in file order and returns it.
QDomElement appendNewTask(QDomDocument& doc, int id, const TaskFields& fields);

// Toggles the STATE of every child whose ID text equals id; returns how many matched.
int toggleTaskState(QDomDocument& doc, const QString& id);

}  // namespace lorvik::taskmanager::taskdoc
