/*
 * Edits the task list in memory; loading and saving are left to the caller. childText and
 * setChildText both work on the first child element of a name, so a value set by one is what the
 * other reads. QDom handles share their nodes, so a change made through a record changes the
 * document it belongs to.
 */
#include "task_document.h"

#include <limits>

#include "task_values.h"

namespace lorvik::taskmanager::taskdoc {

QString childText(const QDomNode& record, const QString& name) {
  const QDomElement e = record.firstChildElement(name);
  return e.isNull() ? QString() : e.text();
}

// All old child nodes go, not only text. An empty value leaves the element in place without
// content.
void setChildText(QDomDocument& doc, QDomElement& record, const QString& name, const QString& value) {
  QDomElement e = record.firstChildElement(name);
  if (e.isNull()) {
    e = doc.createElement(name);
    record.appendChild(e);
  }
  while (!e.firstChild().isNull()) e.removeChild(e.firstChild());
  if (!value.isEmpty()) e.appendChild(doc.createTextNode(value));
}

// The order shows only for elements the record lacks, which are appended; existing ones keep their
// place.
void writeTaskFields(QDomDocument& doc, QDomElement& record, const TaskFields& fields) {
  setChildText(doc, record, kTopicName, fields.topicName);
  setChildText(doc, record, kEngineType, fields.engineType);
  setChildText(doc, record, kTopicText, fields.topicText);
  setChildText(doc, record, kGatherType, fields.gatherType);
  setChildText(doc, record, kFilterDict, fields.filterDict);
  setChildText(doc, record, kState, fields.state);
  setChildText(doc, record, kGatherDayNum, fields.gatherDayNum);
  setChildText(doc, record, kSearchField, fields.searchField);
}

bool nextTaskId(const QDomElement& root, int* id, QString* badId) {
  const QDomElement last = root.lastChildElement();
  if (last.isNull()) {
    *id = 2;
    return true;
  }
  const QString text = childText(last, kId);
  bool ok = false;
  // Blanks around the number are allowed, so " 7 " gives 8. On failure id is left untouched.
  const int lastId = text.trimmed().toInt(&ok, 10);
  if (!ok || lastId == std::numeric_limits<int>::max()) {
    if (badId) *badId = text;
    return false;
  }
  *id = lastId + 1;
  return true;
}

// Elements with an empty value are still created, so every new record has the full set.
QDomElement appendNewTask(QDomDocument& doc, int id, const TaskFields& fields) {
  QDomElement record = doc.createElement(kRecord);
  const auto add = [&](const QString& name, const QString& value) {
    QDomElement e = doc.createElement(name);
    if (!value.isEmpty()) e.appendChild(doc.createTextNode(value));
    record.appendChild(e);
  };
  add(kId, QString::number(id));
  add(kTopicName, fields.topicName);
  add(kEngineType, fields.engineType);
  add(kTopicText, fields.topicText);
  add(kGatherType, fields.gatherType);
  add(kState, fields.state);
  add(kFilterDict, fields.filterDict);
  add(kGatherDayNum, fields.gatherDayNum);
  add(kSearchField, fields.searchField);
  doc.documentElement().appendChild(record);
  return record;
}

int toggleTaskState(QDomDocument& doc, const QString& id) {
  int matched = 0;
  // The node list is live, but toggling changes only nodes inside a record, so the index stays
  // right.
  const QDomNodeList children = doc.documentElement().childNodes();
  for (int i = 0; i < children.count(); ++i) {
    QDomNode node = children.at(i);
    // The texts are compared exactly: "07" doesn't match "7".
    if (!node.isElement() || childText(node, kId) != id) continue;
    QDomElement record = node.toElement();
    setChildText(doc, record, kState, taskvalues::toggledState(childText(record, kState)));
    ++matched;
  }
  return matched;
}

}  // namespace lorvik::taskmanager::taskdoc
