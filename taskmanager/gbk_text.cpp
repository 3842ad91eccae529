#include "gbk_text.h"

#include <QList>

#include <iconv.h>

#include <cerrno>

namespace lorvik::taskmanager {

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// Owns one iconv converter.
class Converter {
 public:
  Converter(const char* from, const char* to) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != kNoConverter) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  bool ok() const { return cd_ != kNoConverter; }
  // Converts all of in; false when the input does not convert (out then holds nothing usable).
  bool convert(const QByteArray& in, QByteArray& out) {
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    out.clear();
    char* inPtr = const_cast<char*>(in.constData());
    std::size_t inLeft = static_cast<std::size_t>(in.size());
    char chunk[1024];
    while (inLeft > 0) {
      char* outPtr = chunk;
      std::size_t outLeft = sizeof chunk;
      const std::size_t rc = iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      out.append(chunk, static_cast<qsizetype>(sizeof chunk - outLeft));
      if (rc == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
    }
    char* outPtr = chunk;
    std::size_t outLeft = sizeof chunk;
    iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
    out.append(chunk, static_cast<qsizetype>(sizeof chunk - outLeft));
    return true;
  }

 private:
  iconv_t cd_;
};

}  // namespace

QByteArray to_gbk(const QString& text) {
  Converter converter("UTF-8", "GBK");
  QByteArray out;
  if (!converter.ok()) return text.toLatin1();
  // Character by character, so one that GBK lacks becomes a single "?" as in the collector.
  const QList<uint> codePoints = text.toUcs4();
  QByteArray piece;
  for (uint c : codePoints) {
    if (c < 0x80) {
      out.append(static_cast<char>(c));
      continue;
    }
    const QByteArray utf8 = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1).toUtf8();
    if (converter.convert(utf8, piece) && !piece.isEmpty()) {
      out.append(piece);
    } else {
      out.append('?');
    }
  }
  return out;
}

QString from_gbk(const QByteArray& gbk) {
  Converter converter("GBK", "UTF-8");
  if (!converter.ok()) return QString::fromLatin1(gbk);
  QByteArray utf8;
  QByteArray piece;
  qsizetype pos = 0;
  while (pos < gbk.size()) {
    const auto byte = static_cast<unsigned char>(gbk[pos]);
    if (byte < 0x80) {
      utf8.append(gbk[pos]);
      ++pos;
      continue;
    }
    // A two-byte character when it converts as one, else a single byte that is no character.
    if (pos + 1 < gbk.size() && converter.convert(gbk.mid(pos, 2), piece) && !piece.isEmpty()) {
      utf8.append(piece);
      pos += 2;
    } else if (converter.convert(gbk.mid(pos, 1), piece) && !piece.isEmpty()) {
      utf8.append(piece);
      ++pos;
    } else {
      utf8.append('?');
      ++pos;
    }
  }
  return QString::fromUtf8(utf8);
}

}  // namespace lorvik::taskmanager
