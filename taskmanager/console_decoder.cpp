#include "console_decoder.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>

#include "gbk_char.h"
#include "gbk_text.h"

namespace lorvik::taskmanager {

bool locale_is_gbk() {
  // The collector asks with setlocale(LC_CTYPE, "") and nl_langinfo; do the same on a copy of
  // the environment's setting, leaving this process's own locale as it was.
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current ? current : "C";
  std::setlocale(LC_CTYPE, "");
  const char* codeset = nl_langinfo(CODESET);
  const bool gbk = codeset && (std::strstr(codeset, "GBK") || std::strstr(codeset, "GB18030") ||
                               std::strstr(codeset, "GB2312"));
  std::setlocale(LC_CTYPE, saved.c_str());
  return gbk;
}

ConsoleDecoder::ConsoleDecoder(bool gbk) : gbk_(gbk), utf8_(QStringDecoder::Utf8) {}

QString ConsoleDecoder::feed(const QByteArray& bytes) {
  if (!gbk_) return utf8_.decode(bytes);
  pendingGbk_.append(bytes);
  // Keep a lead byte at the very end: its trail byte comes with the next read.
  const std::string_view text(pendingGbk_.constData(), static_cast<std::size_t>(pendingGbk_.size()));
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t length = gbk::char_length(text, pos);
    if (length == 1 && gbk::is_lead_byte(static_cast<unsigned char>(text[pos])) && pos + 1 == text.size())
      break;
    pos += length;
  }
  const QString out = from_gbk(pendingGbk_.left(static_cast<qsizetype>(pos)));
  pendingGbk_.remove(0, static_cast<qsizetype>(pos));
  return out;
}

QString ConsoleDecoder::flush() {
  if (!gbk_) return utf8_.decode(QByteArray());
  const QString out = from_gbk(pendingGbk_);
  pendingGbk_.clear();
  return out;
}

}  // namespace lorvik::taskmanager
