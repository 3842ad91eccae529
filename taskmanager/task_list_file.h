// Reading and writing the task list file 0renwu.xml as a DOM.
//
// The collector drops the first line of the file and parses the rest with its own small XML
// reader, so the file is written in one fixed shape: UTF-8, the XML declaration alone on the
// first line, the root element from the second line on, every element as a start and an end
// tag, and only the predefined entities. The file is written to a temporary file in the same
// folder and renamed over the old one, so a reader never sees a half-written list.
//
// These helpers need no display; the windows and the tests share them.
#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QString>

namespace lorvik::taskmanager::tasklist {

// Loads the file into doc. On failure returns false and sets problem to a message that names
// the file and says what is wrong (for malformed XML with line and column); doc is then empty.
bool loadTaskList(const QString& path, QDomDocument& doc, QString* problem);

// The bytes the file gets for doc: declaration line, then the document element.
QByteArray serializeTaskList(const QDomDocument& doc);

// Writes doc to path through a temporary file and a rename. On failure returns false, leaves
// the old file as it was and sets problem to a message naming the file.
bool saveTaskList(const QString& path, const QDomDocument& doc, QString* problem);

}  // namespace lorvik::taskmanager::tasklist
