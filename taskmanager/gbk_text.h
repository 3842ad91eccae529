// GBK conversions the task manager needs to predict the collector's file names. They use the
// same converter as the collector (iconv) with the same replacement: a character that GBK
// lacks becomes "?", a byte that is no character becomes "?".
#pragma once

#include <QByteArray>
#include <QString>

namespace lorvik::taskmanager {

// The text as GBK bytes.
QByteArray to_gbk(const QString& text);
// GBK bytes as text.
QString from_gbk(const QByteArray& gbk);

}  // namespace lorvik::taskmanager
