// The engine types a task can select, read from engine.xml of the program folder, and how a
// task's ENGINETYPE text selects them.
//
// The collector runs an engine for a task when the task's ENGINETYPE text contains the engine's
// TYPEID written in decimal; the editor offers every TYPEID present in engine.xml with the type
// names of its engines.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace lorvik::taskmanager {

struct EngineType {
  int typeId = 0;
  QStringList typeNames;    // distinct TYPENAME texts of the engines of this type, in file order
  QStringList engineNames;  // ENGINENAME texts of those engines
};

// The types of engine.xml (UTF-8 or GBK, as its declaration says), ordered by TYPEID. On a
// missing or unreadable file returns an empty list and sets problem.
QList<EngineType> read_engine_types(const QString& engineXmlPath, QString* problem);

// True when the collector would run engines of typeId for a task with this ENGINETYPE text.
bool selects_type(const QString& engineTypeText, int typeId);

// The ENGINETYPE text of a selection: the type ids joined by ",".
QString engine_type_text(const QList<int>& typeIds);

}  // namespace lorvik::taskmanager
