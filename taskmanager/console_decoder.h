// Turns the collector's console bytes into text as they arrive. The collector writes UTF-8
// unless its locale's character set is GBK (or GB18030/GB2312); it inherits this program's
// environment, so the same check here says which it is. A character split between two reads
// is held back until its rest arrives.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace lorvik::taskmanager {

// True when the locale of this process (and so of a collector it starts) is a GBK one.
bool locale_is_gbk();

class ConsoleDecoder {
 public:
  explicit ConsoleDecoder(bool gbk);
  // Text of the bytes so far that form whole characters.
  QString feed(const QByteArray& bytes);
  // Whatever is held back, as text (at the end of the output).
  QString flush();

 private:
  bool gbk_;
  QStringDecoder utf8_;
  QByteArray pendingGbk_;
};

}  // namespace lorvik::taskmanager
